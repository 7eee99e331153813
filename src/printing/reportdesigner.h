#pragma once
// The report designer "报表设计": a window on one template with the sheet at
// its true size (DesignerView), the staging fields to drop onto a band
// (DesignerFieldList), the properties of the page, the chosen band and the
// chosen item (DesignerPropertyPanel), undo and redo, open, save and save
// as, and a preview of the template over the rows the staging tables hold
// now. The document itself is a DesignerModel.
#include "printing/designermodel.h"
#include "printing/reportrenderer.h"

#include <QDialog>

class Connection;
class DesignerFieldList;
class DesignerPropertyPanel;
class DesignerScene;
class DesignerView;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QDoubleSpinBox;
class QToolBar;
class ReportEngine;

class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    // The template to design and its file ("" for a template without one);
    // the field list offers `fields` and the report's own fields.
    ReportDesigner(const ReportTemplate &report, const QString &path, QWidget *parent = nullptr,
                   const ReportFields &fields = {});

    DesignerModel *model() const { return m_model; }
    DesignerScene *scene() const { return m_scene; }

    // The file "另存为" offers while the template has none.
    void setSuggestedPath(const QString &path) { m_suggestedPath = path; }
    // How the preview links and groups the staging rows (the link "" for
    // the template's own).
    void setLayoutColumns(const LayoutColumns &columns) { m_columns = columns; }
    // The connection the preview reads (nullptr: the data module's).
    void setConnection(Connection *connection) { m_connection = connection; }

    QToolBar *toolBar;
    QAction *actOpen, *actSave, *actSaveAs, *actUndo, *actRedo;
    QAction *actText, *actLine, *actRect, *actDelete;
    QAction *actAddBand, *actDeleteBand, *actPreview, *actClose;
    QMenu *menuBands;
    QDoubleSpinBox *edGrid; // the grid in mm ("不对齐": none)
    QComboBox *cbZoom;
    DesignerFieldList *fieldList;
    DesignerView *view;
    DesignerPropertyPanel *propertyPanel;
    QLabel *lblStatus;

    // Handlers. The saves return true when the file was written.
    bool SaveClick();
    bool SaveAsClick();
    void OpenClick();
    void PreviewClick();
    void AddItemClick(ItemType type);
    void AddBandClick(BandType type);
    void DeleteClick();
    void DeleteBandClick();
    void FieldActivated(const QString &field);

    // Finishes a value still being typed in the property panel, then asks
    // whether to save unsaved changes; true when the window may close
    // (saved, or not wanted), false to stay (the typed value refused,
    // cancelled, or the save failed).
    bool CanClose();

    // What was last written to a file in this window (the report component
    // takes it when the window closes).
    bool wasSaved() const { return m_saved; }
    const ReportTemplate &savedTemplate() const { return m_savedTemplate; }
    QString savedPath() const { return m_savedPath; }

public slots:
    // Esc, the window's close box and "关闭": asks about unsaved changes.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateTitle();
    void updateActions();
    void recordSave();
    // The band new items go to: the chosen one, else the detail band, else
    // the first; an AppError when the report has no band.
    int targetBand() const;
    // A place for a new item of that width: right of the chosen item of
    // the band, or under it when the row is full; the band's corner else.
    QPoint placeFor(int band, int width) const;

    DesignerModel *m_model;
    DesignerScene *m_scene;
    QString m_suggestedPath;
    LayoutColumns m_columns;
    Connection *m_connection = nullptr;
    bool m_saved = false;
    ReportTemplate m_savedTemplate;
    QString m_savedPath;
};

// The report component's OpenDesigner: the designer on the component's
// template (the empty report when none was loaded) with the component's
// fields, its preview laying the rows out as the component does, returning
// when it is closed. A template saved in the designer becomes the component's
// template; unsaved changes that were declined leave the component as it
// was. suggestedPath: the file "另存为" offers for a template without one.
void OpenReportDesigner(ReportEngine &engine, QWidget *parent = nullptr, const QString &suggestedPath = QString());
