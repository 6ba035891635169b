/*
 * Forwards each call to the one shared Template instance, so a user id set through here is the one
 * that later reads through here ask that instance for.
 */
#include "core/services/TemplateWrappers.h"

#include "platform/dataview/Template.h"

// The library's date and user services under the names the windows use.

QString TemplateDateToShamsi(const QDate& date, int style) { return Template::instance().DateToShamsi(date, style); }

// The library's number is narrowed to qint16, which has ample room for a four-digit year such as
// 1403.
qint16 TemplateShamsiYear(const QString& text) { return static_cast<qint16>(Template::instance().ShamsiYear(text)); }
qint16 TemplateShamsiMonth(const QString& text) { return static_cast<qint16>(Template::instance().ShamsiMonth(text)); }
qint16 TemplateShamsiDay(const QString& text) { return static_cast<qint16>(Template::instance().ShamsiDay(text)); }

void SetTemplateUserID(qint32 userId) { Template::instance().setUserID(userId); }
qint32 GetTemplateUserID() { return Template::instance().UserID(); }
