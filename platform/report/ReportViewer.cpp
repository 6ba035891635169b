/*
 * Shows a report's pages in a window with a toolbar, a list of bookmarks and a page status. The
 * report holds the pages and the viewer only the page index and the zoom; PageView asks for both
 * whenever it sizes or paints itself, so a change to either has to be followed by updateSize.
 * Toolbar clicks are handled here first and then passed to the report's own handler. A run
 * processes events between pages, so clicks and a close can arrive while it is under way.
 */
#include "platform/report/ReportViewer.h"

#include "platform/report/ReportExport.h"
#include "platform/report/ReportPainter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

// Draws the current page at the viewer's scale.
class PageView : public QWidget {
public:
    // Qt does not clear the background of an opaque widget, so paintEvent must fill it all, even
    // when there is no page to draw.
    explicit PageView(ReportViewer& viewer) : m_viewer(viewer) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void updateSize() {
        const Page* p = page();
        const QSize paper = p ? p->paper : QSize(12240, 15840);
        const double s = m_viewer.scale();
        resize(QSize(qRound(paper.width() * s), qRound(paper.height() * s)));
        // A resize to the same size repaints nothing, so a move to another page of equal size
        // needs the explicit update.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const Page* p = page();
        if (!p) return;
        const double s = m_viewer.scale();
        painter.scale(s, s);
        paintPage(painter, *p, m_viewer.pageCount());
    }

private:
    // Null before the first run, and during a run until the current page has been produced.
    const Page* page() const {
        const auto& doc = m_viewer.report().Pages;
        if (!doc || m_viewer.currentPage() >= doc->pageCount()) return nullptr;
        return &doc->pages[m_viewer.currentPage()];
    }
    ReportViewer& m_viewer;
};

ReportViewer::ReportViewer(std::unique_ptr<Report> report, QWidget* parent)
    : QWidget(parent), m_report(std::move(report)) {
    setObjectName(m_report->name.isEmpty() ? QStringLiteral("ReportViewer") : m_report->name);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(m_report->documentName);
    m_zoom = m_report->Zoom;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    layout->addWidget(m_toolbar);
    auto* split = new QSplitter(Qt::Horizontal, this);
    m_contents = new QListWidget(split);
    m_contents->setObjectName(QStringLiteral("Contents"));
    m_contents->hide();
    m_scroll = new QScrollArea(split);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_view = new PageView(*this);
    // The scroll area takes ownership of the view.
    m_scroll->setWidget(m_view);
    // A page that fills the window's width or shows whole follows the window when it is resized.
    m_scroll->viewport()->installEventFilter(this);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("PageStatus"));
    layout->addWidget(m_status);
    connect(m_contents, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setCurrentPage(item->data(Qt::UserRole).toInt()); });
    // The report can ask for its own unloading; the handler holds this viewer, so the destructor
    // takes it back.
    m_report->unloadHandler = [this] { closeWindow(); };
    // The dialog sits behind a replaceable function, and engineTool prints only if it returns
    // true.
    choosePrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    buildToolbar();
    updateStatus();
}

ReportViewer::~ReportViewer() {
    // The report is destroyed after this body has run; with the handler cleared it cannot call
    // into a viewer that is partly gone.
    m_report->unloadHandler = nullptr;
}

bool ReportViewer::eventFilter(QObject* watched, QEvent* event) {
    // Negative zooms fit the page to the window and so depend on its size; a percentage does not.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoom < 0)
        m_view->updateSize();
    return QWidget::eventFilter(watched, event);
}

int ReportViewer::pageCount() const {
    return m_report->Pages ? m_report->Pages->pageCount() : 0;
}

// Builds the buttons from the report's tool list. The list of actions runs parallel to it, so that
// toolAction and clickTool take the same index.
void ReportViewer::buildToolbar() {
    m_toolbar->clear();
    m_actions.clear();
    const Toolbar& tb = m_report->Toolbar;
    QFont font;
    font.setFamilies({tb.Font.name, QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic")});
    font.setPointSizeF(tb.Font.size);
    font.setBold(tb.Font.bold);
    m_toolbar->setFont(font);
    m_toolbar->setVisible(m_report->ToolbarVisible);
    for (int i = 0; i < tb.Count(); ++i) {
        const Tool& tool = tb.Item(i);
        if (tool.id == Tool::ZoomBox) {
            m_zoomBox = new QComboBox(m_toolbar);
            m_zoomBox->setObjectName(QStringLiteral("ZoomBox"));
            m_zoomBox->addItem(m_report->localized(1, QStringLiteral("Page Width")), -1);
            m_zoomBox->addItem(m_report->localized(2, QStringLiteral("Whole Page")), -2);
            for (int z : {50, 75, 100, 150, 200})
                m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z);
            m_zoomBox->setCurrentIndex(std::max(0, m_zoomBox->findData(m_zoom)));
            // This signal comes only from a choice by the user, so setZoom can move the box
            // without being called again.
            connect(m_zoomBox, &QComboBox::activated, this,
                    [this](int index) { setZoom(m_zoomBox->itemData(index).toInt()); });
            m_toolbar->addWidget(m_zoomBox);
            // The zoom box has no action; the null keeps the later indexes in step with the tools.
            m_actions.push_back(nullptr);
            continue;
        }
        QString caption = tool.Caption;
        if (tool.id == Tool::Contents) caption = m_report->localized(0, caption);
        QAction* a = m_toolbar->addAction(caption);
        a->setObjectName(QStringLiteral("tool%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { clickTool(i); });
        m_actions.push_back(a);
    }
}

QAction* ReportViewer::toolAction(int index) const {
    return index >= 0 && index < static_cast<int>(m_actions.size()) ? m_actions[index] : nullptr;
}

void ReportViewer::clickTool(int index) {
    if (index < 0 || index >= m_report->Toolbar.Count()) return;
    // Taken as a copy, so the tool stays valid if a handler changes the toolbar.
    const Tool tool = m_report->Toolbar.Item(index);
    engineTool(tool);
    // The layout hears every click; the tools it added act only through it.
    if (m_report->onToolbarClick) m_report->onToolbarClick(*m_report, tool);
}

void ReportViewer::engineTool(const Tool& tool) {
    switch (tool.id) {
    case Tool::Contents:
        m_contents->setVisible(!m_contents->isVisible());
        break;
    case Tool::Print: {
        if (!m_report->Pages) return;
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(m_report->documentName);
        if (choosePrinter && choosePrinter(printer)) printDocument(*m_report->Pages, printer);
        break;
    }
    // The step starts from the scale in use, so it also works from a fitted page. At 96 dpi a
    // scale of 0.08 is 120%, which goes to 95 or 145; the lower end is 10%.
    case Tool::ZoomOut:
        setZoom(std::max(10, qRound(scale() * kTwipsPerInch / logicalDpiX() * 100) - 25));
        break;
    case Tool::ZoomIn:
        setZoom(qRound(scale() * kTwipsPerInch / logicalDpiX() * 100) + 25);
        break;
    // Stepping past either end is harmless, since setCurrentPage clamps the index.
    case Tool::Back:
        setCurrentPage(m_page - 1);
        break;
    case Tool::Forward:
        setCurrentPage(m_page + 1);
        break;
    // The zoom box works through its own signal, and added tools through the report's handler.
    case Tool::ZoomBox:
    case Tool::Added:
        break;
    }
}

// Gives the pixels per twip. The first page's paper sets the fit for all pages; before there are
// any, the page settings do.
double ReportViewer::scale() const {
    const double natural = logicalDpiX() / kTwipsPerInchF;
    const QSize paper = m_report->Pages && m_report->Pages->pageCount() > 0
                            ? m_report->Pages->pages.front().paper
                            : m_report->PageSettings.paperTwips();
    QSize room = m_scroll->viewport()->size() - QSize(8, 8);
    // The width as if the vertical bar showed, so that a page does not shrink and grow as the bar
    // comes and goes with its height.
    if (!m_scroll->verticalScrollBar()->isVisible())
        room.rwidth() -= m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    // A room of 816 pixels for a paper 12240 twips wide gives 0.0667, which is 100% at 96 dpi. The
    // lower bound keeps the scale positive when the window has almost no room.
    if (m_zoom == -1) return std::max(0.01, room.width() / double(paper.width()));
    // The smaller ratio wins, so the page fits both ways.
    if (m_zoom == -2)
        return std::max(
            0.01, std::min(room.width() / double(paper.width()), room.height() / double(paper.height())));
    return natural * std::max(10, m_zoom) / 100.0;
}

void ReportViewer::setZoom(int zoom) {
    m_zoom = zoom;
    if (m_zoomBox) {
        // Only a zoom in the list moves the box; a value reached by stepping may not be there.
        const int i = m_zoomBox->findData(zoom);
        if (i >= 0) m_zoomBox->setCurrentIndex(i);
    }
    m_view->updateSize();
}

void ReportViewer::setCurrentPage(int page) {
    const int count = pageCount();
    // With no pages the upper bound of the clamp below would be -1, under its lower bound, which
    // std::clamp does not allow.
    if (count == 0) return;
    m_page = std::clamp(page, 0, count - 1);
    m_view->updateSize();
    m_scroll->verticalScrollBar()->setValue(0);
    updateStatus();
}

void ReportViewer::updateStatus() {
    m_status->setText(QStringLiteral("%1 / %2").arg(pageCount() == 0 ? 0 : m_page + 1).arg(pageCount()));
}

void ReportViewer::refresh() {
    m_contents->clear();
    if (m_report->Pages)
        for (const Bookmark& b : m_report->Pages->bookmarks) {
            auto* item = new QListWidgetItem(b.text, m_contents);
            // The page index kept here is what the list's activation handler passes to
            // setCurrentPage.
            item->setData(Qt::UserRole, b.page);
        }
    // A new run may have produced fewer pages, so the index is brought into range before the view
    // and status use it. The inner max keeps the bounds valid for an empty document.
    m_page = std::clamp(m_page, 0, std::max(0, pageCount() - 1));
    m_view->updateSize();
    updateStatus();
    Q_EMIT pagesChanged();
}

void ReportViewer::run() {
    // The events processed below could start a second run inside this one.
    if (m_report->isRunning()) return;
    m_page = 0;
    const bool ok = m_report->run([this](const Page&) {
        // The first page shows at once; between pages the user may stop the run or close.
        if (pageCount() == 1) m_view->updateSize();
        updateStatus();
        // Input and repaints are handled here, while socket events wait until the run is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    });
    refresh();
    // Set after refresh, which would otherwise overwrite the error with the page numbers.
    if (!ok) m_status->setText(m_report->lastError());
    if (m_closeAfterRun) closeWindow();
}

void ReportViewer::closeWindow() {
    // A close during a run comes from inside that run, which still needs the report and this
    // viewer. So it only asks for a stop and sets the flag, and run() closes the window once the
    // report has returned.
    if (m_report->isRunning()) {
        m_report->Stop();
        m_closeAfterRun = true;
        return;
    }
    // In an MDI area the frame is the parent and has to be closed itself, or it would stay behind
    // empty.
    QWidget* window = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->close();
}

} // namespace report
