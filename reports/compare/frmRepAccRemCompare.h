#pragma once

#include <array>
#include <QString>
#include <QWidget>

class JalaliDateControl;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace reports {

// The comparison of account balances in two date ranges, for one of five pairs of levels of the
// chart, optionally limited to ranges of codes.
class frmRepAccRemCompare : public QWidget {
    Q_OBJECT
public:
    explicit frmRepAccRemCompare(QWidget* parent = nullptr);
    void load();

    JalaliDateControl *JalaliDateControl11 = nullptr, *JalaliDateControl12 = nullptr,
                      *JalaliDateControl21 = nullptr, *JalaliDateControl22 = nullptr;
    std::array<QRadioButton*, 5> Option2{};
    QLineEdit *txtCol1 = nullptr, *txtCol2 = nullptr, *txtMoin1 = nullptr, *txtMoin2 = nullptr,
              *txtTafzil1 = nullptr, *txtTafzil2 = nullptr, *txtArzesh1 = nullptr, *txtArzesh2 = nullptr;
    QPushButton* cmdReport = nullptr;
    // The code ranges of the last print, as spReport_ takes them.
    QString strWhere;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void print();
    std::array<QLineEdit*, 8> codeBoxes() const;
};

} // namespace reports
