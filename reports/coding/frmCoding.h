#pragma once

#include <array>
#include <QPointer>
#include <QWidget>

class DataCombo;
class QPushButton;
class QTabWidget;
namespace report {
class ReportViewer;
}

namespace reports {

// The chart of accounts printed level by level: general, subsidiary and second-level subsidiary
// accounts, detail accounts, cost centres and sub-centres, each tab with a from-list and a
// to-list of the level's codes and a print button. A print previews the level's list for the
// chosen range; a side left empty is open.
class frmCoding : public QWidget {
    Q_OBJECT
public:
    explicit frmCoding(QWidget* parent = nullptr);

    // Fills the twelve lists, none chosen; a database error is told and leaves them empty.
    bool load();

    // The preview of the list of this tab (0 to 5, in the tabs' order), in place of the tab's
    // earlier preview; null when the rows could not be read (the error is told, and an earlier
    // preview stays).
    report::ReportViewer* print(int tab);

    QTabWidget* tabs = nullptr;
    DataCombo *main1 = nullptr, *main2 = nullptr, *moyen1 = nullptr, *moyen2 = nullptr, *moyen21 = nullptr,
              *moyen22 = nullptr, *taf1 = nullptr, *taf2 = nullptr, *cent1 = nullptr, *cent2 = nullptr,
              *cent21 = nullptr, *cent22 = nullptr;
    QPushButton *report_c = nullptr, *agentrpt = nullptr, *agentsubrpt = nullptr, *tafsilrpt = nullptr,
                *daftarcost = nullptr, *daftarcostsub = nullptr, *Return_c = nullptr;
    // The clear buttons, by index: moyen22, moyen21, main1, main2, moyen2, moyen1, taf2, taf1,
    // cent1, cent2, cent22, cent21.
    std::array<QPushButton*, 12> Command1{};

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The from-list and to-list of each tab, in the tabs' order.
    std::array<std::pair<DataCombo*, DataCombo*>, 6> m_lists{};
    // Each list's preview: one at a time of each layout.
    std::array<QPointer<report::ReportViewer>, 6> m_previews;
};

} // namespace reports
