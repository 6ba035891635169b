#pragma once

#include <optional>
#include <QString>
#include <QVariantList>
#include <QWidget>

// What the fiscal-period windows share: their name and caption, right-to-left, closing for good,
// F1 for their help page, and the plain box that tells a failure.
class PeriodWindow : public QWidget {
    Q_OBJECT
protected:
    PeriodWindow(const char* name, const QString& caption, const QString& helpTopic, QWidget* parent);

    // A failure's description alone, with an OK button and no title.
    void showFailure(const QString& text);
    // Calls a procedure on the main connection; a failure is told and answers nothing.
    std::optional<int> call(const QString& procedure, QVariantList& args);

    void keyPressEvent(QKeyEvent* e) override;

private:
    QString m_helpTopic;
};
