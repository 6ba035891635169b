#pragma once

#include "base/Money.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"

#include <QApplication>
#include <QList>
#include <QMdiSubWindow>
#include <QString>
#include <QStringList>
#include <utility>

// What a report laid out or a preview opened shows, for the tests of layouts and of the windows
// that print them.

// The texts of the items of this control, page by page, top down, page counts filled in.
inline QStringList printedTexts(const report::ReportDocument& doc, const QString& control) {
    QStringList out;
    for (const report::Page& p : doc.pages)
        for (const report::PlacedItem& i : p.items)
            if (i.name == control) out << report::itemText(i, doc.pageCount());
    return out;
}

// The report previews open.
inline QList<report::ReportViewer*> openPreviews() {
    QList<report::ReportViewer*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* v = qobject_cast<report::ReportViewer*>(w)) out << v;
    return out;
}

// Closes every preview, with its frame inside the main window, and lets them go.
inline void closeOpenPreviews() {
    for (report::ReportViewer* v : openPreviews()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(v->parentWidget()))
            sub->close();
        else
            v->close();
    }
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What a layout printed on a page, read back by the layout tests.
namespace reportpages {

// The texts of the items of this name on a page, top down.
inline QStringList texts(const report::Page& page, const QString& name) {
    QStringList out;
    for (const report::PlacedItem& i : page.items)
        if (i.name == name) out << report::itemText(i, 0);
    return out;
}
// The texts of the items of this name on every page, page counts filled in.
inline QStringList texts(const report::ReportDocument& doc, const QString& name) {
    return printedTexts(doc, name);
}

// The first of them, or "<none>" when nothing of that name was printed.
inline QString text(const report::Page& page, const QString& name) {
    const QStringList t = texts(page, name);
    return t.isEmpty() ? QStringLiteral("<none>") : t.first();
}
// Debit and credit of the rows printed on a page (the detail's Field10 and Field12).
inline std::pair<Money, Money> pageAmounts(const report::Page& page) {
    Money d, c;
    for (const report::PlacedItem& i : page.items) {
        if (i.section != QLatin1String("Detail")) continue;
        Money m;
        if (!i.text.isEmpty() && Money::parse(QString(i.text).remove(QLatin1Char(',')), m)) {
            if (i.name == QLatin1String("Field10")) d += m;
            if (i.name == QLatin1String("Field12")) c += m;
        }
    }
    return {d, c};
}

} // namespace reportpages
