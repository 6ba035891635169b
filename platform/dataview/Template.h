#pragma once

#include "platform/Cipher.h"

#include <functional>
#include <memory>
#include <QDate>
#include <QPointer>
#include <QString>

class CConnection;
class CDataView;
class CFilterManager;
class CViewer;
class CXInterface;
class QWidget;
namespace report {
class Report;
}

// The data-view library's one object: its files, its user, connections, boxes, dates, the
// cipher of stored secrets, the callbacks of the program and the filter manager.
class Template {
public:
    static Template& instance();

    QString LogFile;
    QString SettingsFile;
    int OptionA = 0;
    // The class name of the command buttons the program wants pictures on ("TButtons.TCommand").
    QString CommandButtonClass;
    QString ReportEngineClass;

    void SetInterface(CXInterface* callback) { m_interface = callback; }
    CXInterface* Interface() const { return m_interface; }
    // Shows a report's preview and runs it; the program puts the preview in its main window. Without
    // one the preview is a window of its own.
    using ReportShower = std::function<void(std::unique_ptr<report::Report>)>;
    void setReportShower(ReportShower shower) { m_reportShower = std::move(shower); }
    void ShowReport(std::unique_ptr<report::Report> report);

    // The user the views act for; 1 is the super user.
    qint32 UserID() const { return m_userId; }
    void setUserID(qint32 id) { m_userId = id; }

    // A connection, not yet opened; the provider argument of the callers' notation is not used.
    std::unique_ptr<CConnection> NewConnection(const QString& server, const QString& database,
                                               const QString& user, const QString& password,
                                               const QString& provider = QString());
    std::unique_ptr<CDataView> NewDataView(CConnection& connection);
    std::unique_ptr<CViewer> NewViewer(CConnection& connection);

    int MsgBox(const QString& prompt, int buttons = 0, const QString& title = QString(),
               QWidget* parent = nullptr);
    // Style 3 puts the weekday's name in front of "yyyy/mm/dd".
    QString DateToShamsi(const QDate& date, int style = 0) const;
    QString MakeShamsiDate(int year, int month, int day, int style = 0) const;
    int ShamsiYear(const QString& text) const;
    int ShamsiMonth(const QString& text) const;
    int ShamsiDay(const QString& text) const;

    // The cipher's key comes from the file named by key "KeyFile" of section "daftar" of this
    // INI file (a relative name is taken from the INI file's folder).
    void setStartInfoFile(const QString& path);
    // The installation's key, read by the program at start-up (with its own error report).
    void setCipher(const Cipher& cipher) {
        m_cipher = cipher;
        m_cipherTried = true;
    }
    const Cipher& cipher() {
        ensureCipher();
        return m_cipher;
    }
    QString Encrypt(const QString& plain);
    // Empty for a text that was not sealed with the installation's key.
    QString Decrypt(const QString& sealed);

    void ShowError(const QString& text, QWidget* parent = nullptr);
    CFilterManager& FilterManager();
    // Drops the callbacks and the filter manager (at the program's end, and between tests).
    void Terminate();

private:
    Template();
    bool ensureCipher();

    CXInterface* m_interface = nullptr;
    ReportShower m_reportShower;
    qint32 m_userId = 0;
    QString m_startInfo;
    Cipher m_cipher;
    bool m_cipherTried = false;
    std::unique_ptr<CFilterManager> m_filterManager;
};
