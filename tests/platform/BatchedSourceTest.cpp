#include "platform/report/DataControl.h"

#include <gtest/gtest.h>

namespace {

using report::BatchedSource;

// Each part of the keys is read when the rows before it are used up, in the keys' order; without
// keys the rows' columns are read all the same; a failed read ends the rows.
TEST(BatchedSourceTest, ReadsThePartsAsTheRowsReachThem) {
    QList<QList<qint64>> asked;
    const auto read = [&asked](bool failThird) {
        return [&asked, failThird](const QList<qint64>& keys) {
            asked << keys;
            if (failThird && asked.size() == 3) return Recordset();
            server::RowSet rows;
            rows.columns = {QStringLiteral("key"), QStringLiteral("line")};
            for (qint64 k : keys)
                for (int line = 1; line <= 2; ++line)
                    rows.rows << QVariantList{k, line};
            return Recordset(std::move(rows));
        };
    };
    const auto lines = [](BatchedSource& source) {
        report::FieldSet fields;
        fields.setColumns(source.columns());
        QStringList out;
        while (source.next(fields))
            out << fields.value(0).toString() + QLatin1Char('.') + fields.value(1).toString();
        return out;
    };

    BatchedSource five({5, 4, 3, 2, 1}, 2, read(false));
    EXPECT_EQ(asked, (QList<QList<qint64>>{{5, 4}}));
    EXPECT_EQ(five.columns(), QStringList({"key", "line"}));
    EXPECT_EQ(lines(five),
              QStringList({"5.1", "5.2", "4.1", "4.2", "3.1", "3.2", "2.1", "2.2", "1.1", "1.2"}));
    EXPECT_EQ(asked, (QList<QList<qint64>>{{5, 4}, {3, 2}, {1}}));

    asked.clear();
    BatchedSource none({}, 2, read(false));
    EXPECT_EQ(none.columns(), QStringList({"key", "line"}));
    EXPECT_TRUE(lines(none).isEmpty());
    EXPECT_EQ(asked.size(), 1);

    asked.clear();
    BatchedSource failing({1, 2, 3, 4, 5, 6}, 2, read(true));
    EXPECT_EQ(lines(failing), QStringList({"1.1", "1.2", "2.1", "2.2", "3.1", "3.2", "4.1", "4.2"}));
    EXPECT_EQ(asked.size(), 3);
}

} // namespace
