#pragma once
// One prepared page on the screen, at a zoom factor of its true size: the
// preview window's page area.
#include "printing/reportrenderer.h"

#include <QWidget>

class ReportPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageWidget(QWidget *parent = nullptr);

    // The page shown (nullptr: none). The page must outlive the widget's use of it.
    void setPage(const PreparedPage *page);
    // 1.0 is the page's true size on this screen.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // Screen pixels per 0.1 mm at zoom 1.
    double pixelsPerUnit() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const PreparedPage *m_page = nullptr;
    double m_zoom = 1.0;
};
