#pragma once

#include <QString>
#include <QWidget>

class ShamsiD;

// The Jalali date picker the windows place: one property, the date as "yymmdd" text, "000000"
// when no date is chosen. Entry and checking are those of ShamsiD.
class JalaliDateControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    static inline const QString kNoDate = QStringLiteral("000000");

    explicit JalaliDateControl(QWidget* parent = nullptr);

    // The accepted date, or kNoDate.
    QString text() const;
    // kNoDate or an empty text clears the boxes.
    void setText(const QString& date);

    ShamsiD* dateEntry() const { return m_entry; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    ShamsiD* m_entry;
};
