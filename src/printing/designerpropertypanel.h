#pragma once
// The designer's property panel: the page (size and margins), the chosen
// band (height, blank rows to fill) and the chosen item (position, size,
// text, font, size, bold, alignment, wrap, frame, line width, padding,
// fill). Each change is one edit of the model (one undo step); a refused
// change shows why and the panel shows the model's values again.
#include <QWidget>
#include <functional>

class DesignerModel;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
struct ReportItem;
struct ReportPage;

class DesignerPropertyPanel : public QWidget {
    Q_OBJECT
public:
    explicit DesignerPropertyPanel(DesignerModel *model, QWidget *parent = nullptr);

    // Shows the model's current values.
    void refresh();
    // Finishes an edit still being typed in the box with the focus, as
    // leaving the box does; false when the model refused it (its message
    // shown, the box showing the model's value again).
    bool finishEditing();

    QGroupBox *GroupPage;
    QDoubleSpinBox *edPageWidth, *edPageHeight;
    QDoubleSpinBox *edMarginLeft, *edMarginTop, *edMarginRight, *edMarginBottom;

    QGroupBox *GroupBand;
    QLabel *lblBand;
    QDoubleSpinBox *edBandHeight;
    QSpinBox *edFillRows;

    QGroupBox *GroupItem;
    QLabel *lblItemType;
    QDoubleSpinBox *edX, *edY, *edWidth, *edHeight;
    QLineEdit *edText;
    QComboBox *cbFont;
    QDoubleSpinBox *edFontSize;
    QCheckBox *chkBold;
    QComboBox *cbAlign;
    QComboBox *cbVAlign;
    QCheckBox *chkWrap;
    QCheckBox *chkShrink;
    QCheckBox *chkFrameL, *chkFrameT, *chkFrameR, *chkFrameB;
    QDoubleSpinBox *edLineWidth;
    QDoubleSpinBox *edPadding;
    QLineEdit *edFill;

private:
    void editItem(const std::function<void(ReportItem &)> &change);
    void editPage(const std::function<void(ReportPage &)> &change);
    void editFrame();
    void connectMillimetres(QDoubleSpinBox *box, const std::function<void(ReportItem &, int)> &set);

    DesignerModel *m_model;
    bool m_loading = false;
    bool m_refused = false; // an edit was refused since finishEditing began
};
