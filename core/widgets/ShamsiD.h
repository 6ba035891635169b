#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <utility>

class QLineEdit;

// The program's own Jalali date-entry control: day, month and year boxes (right to left) that
// check the date when the focus leaves the control and hand it over as "yymmdd" text. The
// two-digit year is read in the calendar's sliding century, so "00" is the year 1400.
class ShamsiD : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString DateString READ DateString WRITE setDateString)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)

public:
    enum Box { DayBox = 0, MonthBox = 1, YearBox = 2 };

    explicit ShamsiD(QWidget* parent = nullptr);

    // The date as last accepted: "yymmdd", six blanks after a refused entry or for no date,
    // empty when never set.
    QString DateString() const { return m_dateString; }
    // Stores the text unchecked and fills the boxes from it: day = the right two characters,
    // month = characters 3 and 4, year = the left two.
    void setDateString(const QString& text);

    // The boxes refuse typing.
    bool Locked() const { return m_locked; }
    void setLocked(bool locked);

    bool Enabled() const { return isEnabled(); }

    // Checks the boxes; on failure DateString becomes six blanks.
    bool ISDataOK();

    // Set by any change of a box's text, by typing or by code; never cleared.
    bool isChanged() const { return m_changed; }

    QLineEdit* box(Box which) const { return m_boxes[which]; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The focus left the control with a valid date after a change.
    void Changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ShamsiDBox;
    void boxLeft(int index);
    void focusBox(int index);
    void focusMoved(QWidget* old, QWidget* now);

    QWidget* m_panel = nullptr;
    // The boxes and slashes at their places in a control of the usual size; a larger control
    // centres them.
    QList<std::pair<QWidget*, QRect>> m_placed;
    QLineEdit* m_boxes[3] = {};
    QString m_dateString;
    bool m_locked = false;
    bool m_changed = false;
};
