#include "lists/LineOrder.h"
#include "lists/SongListModel.h"

#include <QTest>
#include <algorithm>

namespace {

// Letter case, accented and other scripts, stray and broken bytes, prefixes.
const std::vector<std::string> samples{
    "",
    "a",
    "A",
    "ab",
    "aB",
    "Ab c",
    "b",
    "B",
    "\xC3\x81"
    "bel",
    "\xC3\xA1"
    "bel",
    "abel",
    "\xC5\x90r",
    "\xC5\x91r",
    "\xC5\xB0",
    "\xC3\xA9",
    "\xC9",
    "\xC3",
    "\xFF",
    "\xE2\x82\xAC",
    "\xE2\x82",
    "\xF0\x9F\x8E\xB5",
    "\xED\xA0\x80",
    "\xC1\x81",
    "\xF7\xBF\xBF\xBF",
    "\xD0\xAF",
    "\xD1\x8F",
    "\xC3\x9F",
    "z",
    "~",
};

} // namespace

class LineOrderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysOrderAsTheComparison();
    void sortingMatchesAStableSort();
    void illFormedBytesStandForThemselves_data();
    void illFormedBytesStandForThemselves();
};

void LineOrderTest::keysOrderAsTheComparison() {
    for (const std::string& a : samples)
        for (const std::string& b : samples) {
            const QByteArray pair = QByteArray::fromStdString(a).toHex() + " vs " +
                                    QByteArray::fromStdString(b).toHex();
            QVERIFY2((LineSortKey(a) < LineSortKey(b)) == LineLessIgnoringCase(a, b),
                     pair.constData());
        }
}

void LineOrderTest::sortingMatchesAStableSort() {
    // Lines equal but for letter case keep the order they came in.
    std::vector<std::string> lines;
    for (int round = 0; round < 3; ++round)
        for (const std::string& sample : samples)
            lines.push_back(round == 1 ? QString::fromUtf8(sample).toUpper().toStdString()
                                       : sample + std::to_string(round % 2));
    std::vector<std::string> expected = lines;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return LineLessIgnoringCase(a, b); });

    SongListModel model;
    model.addAll(lines);
    model.setSorted(true);
    QVERIFY(model.lines() == expected);

    model.clear();
    model.addAll(lines);
    QVERIFY(model.lines() == expected);
}

void LineOrderTest::illFormedBytesStandForThemselves_data() {
    QTest::addColumn<QByteArray>("illFormed");
    QTest::addColumn<QByteArray>("spelt");
    QTest::newRow("overlong A") << QByteArray("\xC1\x81") << QByteArray("a");
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("/");
    QTest::newRow("overlong a with acute") << QByteArray("\xE0\x83\xA1") << QByteArray("\xC3\xA1");
}

// Bytes that only spell a character the long way round do not sort as that character.
void LineOrderTest::illFormedBytesStandForThemselves() {
    QFETCH(QByteArray, illFormed);
    QFETCH(QByteArray, spelt);
    const std::string a = illFormed.toStdString();
    const std::string b = spelt.toStdString();
    QVERIFY(LineLessIgnoringCase(a, b) || LineLessIgnoringCase(b, a));
    QVERIFY(LineSortKey(a) != LineSortKey(b));
}

QTEST_GUILESS_MAIN(LineOrderTest)
#include "tst_lineorder.moc"
