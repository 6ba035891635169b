#include "core/widgets/ShamsiD.h"

#include "base/JalaliCalendar.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Sizes at the usual 15 twips to a pixel.
constexpr QSize kControlSize(74, 23);
constexpr QRect kDayRect(49, 2, 17, 17);
constexpr QRect kFirstSlashRect(42, 2, 8, 15);
constexpr QRect kMonthRect(25, 2, 17, 17);
constexpr QRect kSecondSlashRect(18, 2, 8, 15);
constexpr QRect kYearRect(0, 2, 17, 17);

const QString kTwoBlanks = QStringLiteral("  ");
const QString kSixBlanks = QStringLiteral("      ");

// A box's number: its digits, blanks ignored, up to the first other character; 0 without digits.
// hasDigits tells an empty box from a typed "00".
int boxValue(const QString& text, bool* hasDigits = nullptr) {
    int value = 0;
    bool any = false;
    for (QChar c : text) {
        if (c == QLatin1Char(' ')) continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        value = value * 10 + c.digitValue();
        any = true;
        if (value > 99999) break;
    }
    if (hasDigits) *hasDigits = any;
    return value;
}

qsizetype nonBlankCount(const QString& text) {
    return text.size() - text.count(QLatin1Char(' '));
}

} // namespace

// One of the three boxes: filters the keys, moves on after the second digit of a day or month,
// and tells the control when it is left.
class ShamsiDBox : public QLineEdit {
public:
    ShamsiDBox(ShamsiD* owner, int index, QWidget* parent)
        : QLineEdit(parent), m_owner(owner), m_index(index) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString text = event->text();
        if (text.isEmpty()) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        const QChar c = text.at(0);
        if (c.unicode() > 26 && !QStringLiteral("0123456789 ").contains(c)) {
            event->accept();
            return;
        }
        const bool moveOn = m_index != ShamsiD::YearBox && nonBlankCount(this->text()) == 1;
        QLineEdit::keyPressEvent(event);
        if (moveOn) m_owner->focusBox(m_index + 1);
    }

    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        selectAll();
        // A click places the cursor after focusing; select again once it has.
        if (event->reason() == Qt::MouseFocusReason) QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }

    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
            m_owner->boxLeft(m_index);
    }

private:
    ShamsiD* m_owner;
    int m_index;
};

ShamsiD::ShamsiD(QWidget* parent) : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    resize(kControlSize);

    // A framed white field, as a text box looks.
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_panel = panel;
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setAutoFillBackground(true);
    QPalette white = m_panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(white);

    QFont slashFont;
    slashFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Noto Sans")});
    slashFont.setPointSizeF(9.75);
    slashFont.setBold(true);

    const char* names[3] = {"dayBox", "monthBox", "yearBox"};
    const QRect rects[3] = {kDayRect, kMonthRect, kYearRect};
    // Created day, month, year: the order Tab visits them.
    for (int i = 0; i < 3; ++i) {
        auto* box = new ShamsiDBox(this, i, m_panel);
        box->setObjectName(QLatin1String(names[i]));
        box->setGeometry(rects[i]);
        m_placed.append({box, rects[i]});
        box->setFrame(false);
        // The digits keep their place in the box as they are typed, clear of the slashes.
        box->setAlignment(Qt::AlignCenter);
        box->setMaxLength(2);
        box->setLayoutDirection(Qt::RightToLeft);
        box->setText(kTwoBlanks);
        connect(box, &QLineEdit::textChanged, this, [this] { m_changed = true; });
        m_boxes[i] = box;
    }
    for (const QRect& r : {kFirstSlashRect, kSecondSlashRect}) {
        auto* slash = new QLabel(QStringLiteral("/"), m_panel);
        slash->setFont(slashFont);
        slash->setGeometry(r);
        m_placed.append({slash, r});
        slash->setAlignment(Qt::AlignCenter);
    }
    // The slashes overlap the boxes' edges; keep the boxes on top.
    for (QLineEdit* box : m_boxes)
        box->raise();

    setFocusProxy(m_boxes[DayBox]);
    setFocusPolicy(Qt::StrongFocus);
    connect(qApp, &QApplication::focusChanged, this, &ShamsiD::focusMoved);
}

QSize ShamsiD::sizeHint() const {
    return kControlSize;
}

void ShamsiD::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_panel->setGeometry(rect());
    const QPoint shift(std::max(0, (width() - kControlSize.width()) / 2),
                       std::max(0, (height() - kControlSize.height()) / 2));
    for (const auto& [w, r] : m_placed)
        w->setGeometry(r.translated(shift + QPoint(4, 1)));
}

void ShamsiD::setDateString(const QString& text) {
    m_dateString = text;
    m_boxes[DayBox]->setText(text.right(2));
    m_boxes[MonthBox]->setText(text.mid(2, 2));
    m_boxes[YearBox]->setText(text.left(2));
}

void ShamsiD::setLocked(bool locked) {
    m_locked = locked;
    for (QLineEdit* box : m_boxes)
        box->setReadOnly(locked);
}

bool ShamsiD::ISDataOK() {
    const int d = boxValue(m_boxes[DayBox]->text());
    const int m = boxValue(m_boxes[MonthBox]->text());
    bool yearTyped = false;
    const int y = boxValue(m_boxes[YearBox]->text(), &yearTyped);
    if (d + m + y == 0) return true; // no date
    bool ok = d >= 1 && d <= 31 && m >= 1 && m <= 12 && !(d == 31 && m >= 7) && yearTyped;
    // 30 Esfand only in a leap year.
    if (ok && m == 12 && d == 30) ok = IsShamsiLeapYear(ShortYearToFull(y));
    if (!ok) m_dateString = kSixBlanks;
    return ok;
}

void ShamsiD::boxLeft(int index) {
    QLineEdit* box = m_boxes[index];
    bool hasDigits = false;
    const int value = boxValue(box->text().trimmed(), &hasDigits);
    if (index == DayBox && value == 0) {
        for (QLineEdit* b : m_boxes)
            b->setText(kTwoBlanks);
        return;
    }
    // A typed year "0" is the year 00 as well.
    if ((value >= 1 && value <= 9) || (index == YearBox && hasDigits && value == 0))
        box->setText(QLatin1Char('0') + QString::number(value));
}

void ShamsiD::focusBox(int index) {
    m_boxes[index]->setFocus(Qt::TabFocusReason);
}

void ShamsiD::focusMoved(QWidget* old, QWidget* now) {
    // Only a move to another control of the same window leaves the control; switching windows
    // does not.
    if (!old || !now || !m_panel->isAncestorOf(old) || isAncestorOf(now) || now->window() != window()) return;
    if (ISDataOK()) {
        m_dateString = m_boxes[YearBox]->text() + m_boxes[MonthBox]->text() + m_boxes[DayBox]->text();
        if (m_changed) Q_EMIT Changed();
    } else {
        QApplication::beep();
        m_boxes[DayBox]->setFocus(Qt::OtherFocusReason);
    }
}
