#pragma once

#include <QDate>
#include <QString>

// The date and user services the windows call by the names they have always used.

// A Gregorian date as Jalali text: style 3 (long) gives the weekday name and "yyyy/mm/dd",
// every other style "yyyy/mm/dd".
QString TemplateDateToShamsi(const QDate& date, int style = 0);
// Year, month and day of a Jalali text, "yyyy/mm/dd" or "yy/mm/dd" (the sliding century), or
// compact "yyyymmdd" / "yymmdd". 0 for a part that is not a number.
qint16 TemplateShamsiYear(const QString& text);
qint16 TemplateShamsiMonth(const QString& text);
qint16 TemplateShamsiDay(const QString& text);

// The user the data views act for; 1 is the super user.
void SetTemplateUserID(qint32 userId);
qint32 GetTemplateUserID();
