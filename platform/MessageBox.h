#pragma once

#include <QList>
#include <QString>
#include <memory>

class QWidget;

// The one message-box service of the program: right-to-left, right-aligned boxes with the
// classic style codes (a button set plus an icon plus a default button, added together).
namespace mb {

enum Style : int {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
    MsgBoxRight = 524288,
    MsgBoxRtlReading = 1048576,
};

enum Answer : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct Request {
    QString text;
    QString title;
    int style = 0;

    int buttons() const { return style & 7; }
    int icon() const { return style & 0x70; }
    // The answer of the default button of this box.
    int defaultAnswer() const;
};

// Shows boxes; a test installs a scripted double in place of the real one.
class Service {
public:
    virtual ~Service() = default;
    virtual int show(const Request& request, QWidget* parent) = 0;
};

// The service in use (the real boxes unless a test installed another).
Service& service();
// Installs a service; returns the previous one so that the caller can put it back.
std::unique_ptr<Service> install(std::unique_ptr<Service> service);

// Records every box and answers from a script; an empty script gives each box its default answer.
class ScriptedService : public Service {
public:
    int show(const Request& request, QWidget* parent) override;
    QList<Request> shown;
    QList<int> answers;
};

// Installs a ScriptedService for the lifetime of this object.
class ScopedScript {
public:
    ScopedScript();
    ~ScopedScript();
    ScopedScript(const ScopedScript&) = delete;
    ScopedScript& operator=(const ScopedScript&) = delete;
    ScriptedService& script() { return *m_script; }
    const QList<Request>& shown() const { return m_script->shown; }
    void answer(int a) { m_script->answers.append(a); }

private:
    ScriptedService* m_script;
    std::unique_ptr<Service> m_previous;
};

} // namespace mb

// The box as windows call it: text, style code, title; returns the answer.
int TemplateMsgBox(const QString& text, int style = mb::OKOnly, const QString& title = QString(),
                   QWidget* parent = nullptr);
