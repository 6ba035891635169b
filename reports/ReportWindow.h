#pragma once

#include "reports/ReportRows.h"

#include <initializer_list>
#include <memory>
#include <QString>
#include <QWidget>
#include <utility>

class JalaliDateControl;
class QBoxLayout;
class QPushButton;

namespace report {
class Report;
class ReportViewer;
} // namespace report

// A small window that asks what to print: a fixed size, Enter moving on as Tab does, F1 for its
// help topic (when it has one), and the checks and boxes its commands share.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    ReportWindow(const char* objectName, const QString& caption, const QString& helpTopic, QWidget* parent);

    // False, after telling the user, when a box holds a date that names no real day; an empty
    // box ("000000") is left to the caller.
    bool datesValid(std::initializer_list<const JalaliDateControl*> dates);
    // A failure's description alone, with an OK button.
    void showFailure(const QString& text);
    // The layout over the statement's rows (its amounts `money`), shown; null after a failed read
    // (told).
    report::ReportViewer* showRows(std::unique_ptr<report::Report> layout, const reports::Statement& s,
                                   const QStringList& money);

protected:
    QPushButton* button(const char* name, const QString& caption);
    JalaliDateControl* dateBox(const char* name);
    // Labelled date boxes one under the other, and the command buttons side by side, added to
    // `layout`.
    void addDateRows(QBoxLayout* layout, std::initializer_list<std::pair<QString, JalaliDateControl*>> dates);
    void addCommandRow(QBoxLayout* layout, std::initializer_list<QPushButton*> commands);
    // Watches the keys of every child made so far; call once the controls are in place.
    void watchKeys();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_helpTopic;
};
