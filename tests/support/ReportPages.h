#pragma once

#include "platform/report/ReportViewer.h"

#include <QApplication>
#include <QList>
#include <QMdiSubWindow>
#include <QStringList>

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
