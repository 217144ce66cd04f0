/*
 * Tests GroupedNumber, which turns a 64-bit integer into digits with comma separators. The rows
 * show its rule: at most two commas, placed after the lowest three and six digits, with all higher
 * digits kept in one group. So 1234567 gives "1,234,567" but 1234567890 gives "1234,567,890". A
 * minus sign stays in front, and both extremes of qint64 are covered, the minimum included, whose
 * magnitude does not fit in a positive qint64.
 */
#include "lists/GroupedNumber.h"

#include <QTest>
#include <limits>

class GroupedNumberTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grouping_data();
    void grouping();
};

// The rows sit on the edges: 999 against 1000, nine against ten digits, and 2147483648, one past
// the largest 32-bit signed value.
void GroupedNumberTest::grouping_data() {
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("0");
    QTest::newRow("three digits") << qint64(999) << QStringLiteral("999");
    QTest::newRow("four digits") << qint64(1000) << QStringLiteral("1,000");
    QTest::newRow("six digits") << qint64(123456) << QStringLiteral("123,456");
    QTest::newRow("seven digits") << qint64(1234567) << QStringLiteral("1,234,567");
    QTest::newRow("nine digits") << qint64(123456789) << QStringLiteral("123,456,789");
    QTest::newRow("ten digits keep four together")
        << qint64(1234567890) << QStringLiteral("1234,567,890");
    QTest::newRow("beyond 32 bits") << qint64(2147483648) << QStringLiteral("2147,483,648");
    QTest::newRow("eleven digits") << qint64(12345678901) << QStringLiteral("12345,678,901");
    QTest::newRow("largest") << std::numeric_limits<qint64>::max()
                             << QStringLiteral("9223372036854,775,807");
    QTest::newRow("negative three digits") << qint64(-100) << QStringLiteral("-100");
    QTest::newRow("negative seven digits") << qint64(-1234567) << QStringLiteral("-1,234,567");
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min()
                              << QStringLiteral("-9223372036854,775,808");
}

void GroupedNumberTest::grouping() {
    QFETCH(qint64, number);
    QFETCH(QString, text);
    // The std::string result becomes a QString so that QCOMPARE can print both texts when they
    // differ.
    QCOMPARE(QString::fromStdString(GroupedNumber(number)), text);
}

QTEST_APPLESS_MAIN(GroupedNumberTest)
#include "tst_groupednumber.moc"
