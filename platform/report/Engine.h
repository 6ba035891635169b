#pragma once

#include "platform/report/Report.h"

#include <QHash>

namespace report {

// Lays a layout out into pages: rows are read one at a time with one row of look-ahead (to know
// where groups end), sections are formatted, placed and broken across pages, group headers are
// carried onto continued pages, and summaries add up by report, page and group.
class Engine {
public:
    explicit Engine(Report& report) : m_r(report) {}
    bool run(ReportDocument& doc, const std::function<void(const Page&)>& afterPage);
    QString error() const { return m_error; }

private:
    enum class Mode { Body, Detail, PageHeader, PageFooter, Repeat };
    struct Sum {
        Control* control;
        int group;      // -1: not a group summary
        MoneySum total; // may pass the money range on its way; judged when shown
    };

    bool openData();
    bool fetch(FieldSet& into);
    QString groupKey(const FieldSet& row, int g) const;
    int firstChangedGroup(const FieldSet& next) const;
    void collectSums();
    void accumulate();
    void bind(Section& s);
    void evaluate(Section& s);
    void openGroup(int g);
    void closeGroup(int g);
    void placeDetail();
    void place(Section& s, Mode mode);
    bool needsBreak(int height) const;
    void breakPage();
    void startPage(int continuingGroups);
    void finishPage(bool last);
    void closeDetailRow();
    void emit(Section& s, int x, int y, int height);

    Report& m_r;
    ReportDocument* m_doc = nullptr;
    std::function<void(const Page&)> m_afterPage;
    QString m_error;
    std::unique_ptr<RowSource> m_ownedSource;
    RowSource* m_source = nullptr;
    FieldSet m_cur, m_next;

    Page m_page;
    QSize m_paper;
    int m_pageNo = 0;
    int m_y = 0;
    int m_limit = 0;
    int m_x0 = 0;
    int m_printWidth = 0;
    int m_band = 0;
    bool m_bodyPlaced = false;
    bool m_breakPending = false;
    bool m_reportHeaderPending = false;
    int m_openGroups = 0;
    QStringList m_keys;
    int m_detailCol = 0;
    int m_detailRowTop = 0;
    int m_detailRowHeight = 0;
    bool m_repeatedNow = false;

    std::vector<Sum> m_sums;
    QHash<const Control*, int> m_sumIndex;
};

} // namespace report
