/*
 * Pairs the texts of two legal books with their sort orders and turns a chosen book into a query
 * over Rep_Journal.
 */
#include "reports/legal/LegalBooks.h"

#include "base/JalaliCalendar.h"

namespace reports {

const QList<LegalBook>& legalBooks() {
    // Sorting by length first puts DocNo 9 before 10, which plain text order would reverse.
    static const QList<LegalBook> books{
        {QStringLiteral("كل"), QStringLiteral("گزارش دفتر قانوني كل"),
         QStringLiteral("Code, length(DocNo), DocNo, DocDate"), true},
        {QStringLiteral(" روزنامه"), QStringLiteral("گزارش دفتر روزنامه قانوني"),
         QStringLiteral("length(DocNo), DocNo, DocDate"), false},
    };
    return books;
}

Statement legalBookStatement(const LegalBook& book, int fiscalYear) {
    return {QStringLiteral("SELECT * FROM Rep_Journal WHERE substr(DocDate, 1, 2) = ? ORDER BY ") +
                book.order,
            {ShortYearText(fiscalYear)}};
}

} // namespace reports
