#pragma once

#include "platform/report/Report.h"

#include <QStringList>

// The printed texts of one control of a run layout, page by page.
inline QStringList texts(const report::ReportDocument& doc, const QString& name) {
    QStringList out;
    for (const report::Page& p : doc.pages)
        for (const report::PlacedItem& i : p.items)
            if (i.name == name) out << report::itemText(i, doc.pageCount());
    return out;
}
