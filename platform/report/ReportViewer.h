#pragma once

#include "platform/report/Report.h"

#include <functional>
#include <memory>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPrinter;
class QScrollArea;
class QToolBar;

namespace report {

class PageView;

// The preview of a report: the toolbar of its layout, the pages, and the table of contents.
// It owns the report and runs it page by page, so the user can stop it and sees the first pages
// while the rest are laid out.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(std::unique_ptr<Report> report, QWidget* parent = nullptr);
    ~ReportViewer() override;

    Report& report() { return *m_report; }
    // Runs the report now; the preview shows its pages when it returns.
    void run();

    int currentPage() const { return m_page; } // 0-based
    void setCurrentPage(int page);
    int pageCount() const;
    // Percent; -1 the page's width fills the window, -2 the whole page shows.
    void setZoom(int zoom);
    int zoom() const { return m_zoom; }
    // The scale the page is drawn at (device pixels per twip).
    double scale() const;
    QToolBar* toolbar() const { return m_toolbar; }
    // The toolbar entry of the layout's tool at this index (null for the zoom box).
    QAction* toolAction(int index) const;
    // Clicks a tool as the user does.
    void clickTool(int index);

    // The printer choice; by default the print dialog. Tests put their own in.
    std::function<bool(QPrinter&)> choosePrinter;

    // Shows a loaded or changed document.
    void refresh();

Q_SIGNALS:
    void pagesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolbar();
    void engineTool(const Tool& tool);
    void closeWindow();
    void updateStatus();

    std::unique_ptr<Report> m_report;
    QToolBar* m_toolbar = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    QListWidget* m_contents = nullptr;
    QLabel* m_status = nullptr;
    std::vector<QAction*> m_actions; // by tool index
    int m_page = 0;
    int m_zoom = 100;
    bool m_closeAfterRun = false;
};

} // namespace report
