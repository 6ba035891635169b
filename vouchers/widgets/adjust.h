#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

// A window whose rows grid shows the optional columns by the column setting.
class ColumnSettingTarget {
public:
    virtual ~ColumnSettingTarget() = default;
    virtual void applyColumnSetting(const QString& setting) = 0;
};

namespace vouchers {
// The boxes of the column dialog, in the order of the setting's five characters: each is ticked
// unless its character is "0" (so all are, while the setting is empty).
bool columnBoxTicked(const QString& setting, int box);
// The setting of five ticked ("1") or cleared ("0") boxes.
QString columnSettingOf(const QList<bool>& ticked);
} // namespace vouchers

// "تنظيم ستونهاي جدول": which optional columns of the rows grid of `frm` are shown. The choice goes
// to gDetailColumnSetting and to the user's registry, which nothing reads back.
class adjust : public QDialog {
    Q_OBJECT
public:
    explicit adjust(QWidget* parent = nullptr);
    // The dialog over `parent`, modally, for the grid of `target`.
    static void choose(QWidget* parent, ColumnSettingTarget* target);

    ColumnSettingTarget* frm = nullptr;

    // The boxes from gDetailColumnSetting.
    void showSetting();

    QCheckBox* Check1;
    QCheckBox* Check2;
    QCheckBox* Check3;
    QCheckBox* Check4;
    QCheckBox* Check5;
    QPushButton* ok_c;
    QPushButton* cancel_c;

private:
    void accept() override;
};
