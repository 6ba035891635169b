/*
 * Sends each message box through one replaceable service held in current(). TemplateMsgBox packs
 * its arguments into a Request and hands it to that service: RealService builds a Qt box and waits
 * for the click, while ScriptedService records the request and answers at once. ScopedScript swaps
 * the scripted one in and puts the former one back when it ends.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace mb {

int Request::defaultAnswer() const {
    // Indexed by the button code 0 to 5, so the order has to follow the Style values and match the
    // table in RealService::show. Style 292 (4 + 32 + 256) has button code 4 and index 1, which
    // gives No.
    static const QList<QList<int>> sets = {
        {OK}, {OK, Cancel}, {Abort, Retry, Ignore}, {Yes, No, Cancel}, {Yes, No}, {Retry, Cancel}};
    const QList<int>& set = sets.value(buttons(), sets.first());
    int index = 0;
    if (style & DefaultButton3) index = 2;
    else if (style & DefaultButton2) index = 1;
    // An index past the end falls back to the first button, as with DefaultButton3 on a box of
    // two.
    return set.value(index, set.first());
}

namespace {

class RealService : public Service {
public:
    int show(const Request& request, QWidget* parent) override {
        QMessageBox box(parent ? parent : QApplication::activeWindow());
        box.setLayoutDirection(Qt::RightToLeft);
        box.setWindowTitle(request.title);
        box.setText(request.text);
        switch (request.icon()) {
        case Critical: box.setIcon(QMessageBox::Critical); break;
        case Question: box.setIcon(QMessageBox::Question); break;
        case Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Information: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        struct Choice {
            int answer;
            const char* caption;
            QMessageBox::ButtonRole role;
        };
        static const QList<QList<Choice>> sets = {
            {{OK, "تاييد", QMessageBox::AcceptRole}},
            {{OK, "تاييد", QMessageBox::AcceptRole}, {Cancel, "انصراف", QMessageBox::RejectRole}},
            {{Abort, "توقف", QMessageBox::RejectRole}, {Retry, "تكرار", QMessageBox::AcceptRole},
             {Ignore, "ناديده گرفتن", QMessageBox::AcceptRole}},
            {{Yes, "بله", QMessageBox::YesRole}, {No, "خير", QMessageBox::NoRole},
             {Cancel, "انصراف", QMessageBox::RejectRole}},
            {{Yes, "بله", QMessageBox::YesRole}, {No, "خير", QMessageBox::NoRole}},
            {{Retry, "تكرار", QMessageBox::AcceptRole}, {Cancel, "انصراف", QMessageBox::RejectRole}}};
        const QList<Choice>& set = sets.value(request.buttons(), sets.first());
        // Pairs each button with its answer code, since Qt reports the click as a button pointer.
        QList<QPair<QAbstractButton*, int>> made;
        const int wanted = request.defaultAnswer();
        for (const Choice& c : set) {
            QPushButton* b = box.addButton(QString::fromUtf8(c.caption), c.role);
            made.append({b, c.answer});
            if (c.answer == wanted) box.setDefaultButton(b);
        }
        box.exec();
        for (const auto& [button, answer] : made)
            if (box.clickedButton() == button) return answer;
        // Closed with Esc or the close box: the cancelling answer of the set.
        for (const Choice& c : set)
            if (c.answer == Cancel || c.answer == No) return c.answer;
        // Reached by sets with neither Cancel nor No: OK alone gives OK, and Abort, Retry, Ignore
        // gives Abort.
        return set.first().answer;
    }
};

// The holder is a local static, so the real service is made on first use and exists before any
// caller can reach it.
std::unique_ptr<Service>& current() {
    static std::unique_ptr<Service> s = std::make_unique<RealService>();
    return s;
}

} // namespace

Service& service() { return *current(); }

// Ownership moves both ways. `s` must not be null, because service() dereferences the holder, and
// a reference taken from service() earlier lives only as long as the returned pointer is kept.
std::unique_ptr<Service> install(std::unique_ptr<Service> s) {
    std::unique_ptr<Service> previous = std::move(current());
    current() = std::move(s);
    return previous;
}

int ScriptedService::show(const Request& request, QWidget*) {
    shown.append(request);
    // Scripted answers are used up in order and aren't checked against the buttons of the box.
    if (!answers.isEmpty()) return answers.takeFirst();
    return request.defaultAnswer();
}

ScopedScript::ScopedScript() {
    auto s = std::make_unique<ScriptedService>();
    // The plain pointer is taken before ownership moves to the holder. It stays valid while this
    // service is installed, so nested scopes have to end in reverse order.
    m_script = s.get();
    m_previous = install(std::move(s));
}

ScopedScript::~ScopedScript() { install(std::move(m_previous)); }

} // namespace mb

int TemplateMsgBox(const QString& text, int style, const QString& title, QWidget* parent) {
    return mb::service().show(mb::Request{text, title, style}, parent);
}
