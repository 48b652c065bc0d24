// Valid HTML in the help file shows as HTML means it, whatever it leaves out: end tags HTML
// allows to be left out, comments, references, and as many paragraphs as a help file holds.

#include <QTemporaryDir>
#include <QTextTable>
#include <QtTest>

#include "help.h"
#include "helptext.h"
#include "testsupport.h"

class TestHelpMarkup : public QObject {
    Q_OBJECT
private slots:
    void validMarkupIsShown_data();
    void validMarkupIsShown();
};

namespace {

QByteArray ownHelp() {
    QFile file(QCoreApplication::applicationDirPath() + QLatin1Char('/') + HelpFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        QTest::qFail("no help file beside the test", __FILE__, __LINE__);
        return {};
    }
    return file.readAll();
}

// The program's own help, its optional end tags left out, and many paragraphs more.
QByteArray ownHelpWrittenShort() {
    QByteArray help = ownHelp();
    for (const char* end : {"</p>", "</li>", "</td>", "</th>", "</tr>", "</body>", "</html>"}) {
        help.replace(end, "");
    }
    for (int n = 1; n <= 300; ++n) {
        help += "<p>Абзац " + QByteArray::number(n) + "\n";
    }
    return help;
}

// A translation of a help some times the size of the program's, in Japanese: kanji, hiragana
// and katakana in turn, as the language is written, in topics of headings, paragraphs, lists,
// tables and links, as the program's help has.
QByteArray japaneseHelp(qsizetype size, int* topics) {
    const char* const sentences[] = {
        "「カリノラ」は、三つの心理テストを集めた小さなプログラムです。",
        "各質問には「はい」または「いいえ」で答えてください。",
        "答えるたびに点数が加算され、最後の質問の後に、合計点に応じた解釈が表示されます。",
        "テストの名前をクリックすると、そのテストが開きます。",
        "マウスポインタを名前の上に置くと、ウィンドウ下部のステータスバーにヒントが表示されます。",
        "キーボードだけでも操作できます。Tabキーで次の項目へ移り、Enterキーで選びます。"};
    const auto sentence = [&](int n) { return QByteArray(sentences[n % std::size(sentences)]); };
    QByteArray help =
        "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
        "<title>ヘルプ：カリノラ</title></head><body>\n<a name=\"contents\"></a>"
        "<h1>プログラム「カリノラ」のヘルプ</h1>\n";
    for (*topics = 0; help.size() < size; ++*topics) {
        const QByteArray n = QByteArray::number(*topics);
        help += "<a name=\"" + QByteArray::number(100 + *topics) + "\"></a>\n<h2>トピック" + n +
                "：テストについて</h2>\n";
        for (int p = 0; p < 4; ++p) {
            help += "<p>" + sentence(*topics + p) + sentence(*topics + p + 1) +
                    sentence(*topics + p + 2) + "</p>\n";
        }
        help += "<ul>\n<li>" + sentence(*topics) + "</li>\n<li>" + sentence(*topics + 1) +
                "</li>\n</ul>\n<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
                "<tr><th>点数</th><th>結果</th></tr>\n";
        for (int row = 0; row < 3; ++row) {
            help += "<tr><td>" + QByteArray::number(row * 5) + "〜" +
                    QByteArray::number(row * 5 + 4) + "点</td><td>「" +
                    sentence(*topics + row).left(30) + "…」</td></tr>\n";
        }
        help += "</table>\n<p><small><a href=\"#contents\">目次へ</a></small></p>\n<hr>\n";
    }
    return help + "<p>ヘルプの終わり</p>\n</body></html>\n";
}

}  // namespace

void TestHelpMarkup::validMarkupIsShown_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("blocks");  // lines shown, in this order, among others
    QTest::addColumn<QSize>("table");         // the first table's columns and rows

    QTest::newRow("paragraphs and items without end tags")
        << QByteArray("<p>один<p>два<ul><li>три<li>четыре</ul><p>пять")
        << QStringList{"один", "два", "три", "четыре", "пять"} << QSize();
    QTest::newRow("a table without end tags")
        << QByteArray("<table border=1><tr><th>а<th>б<tr><td>в<td>г</table><p>д")
        << QStringList{"а", "б", "в", "г", "д"} << QSize(2, 2);
    QTest::newRow("a definition list without end tags")
        << QByteArray("<dl><dt>термин<dd>определение<dt>второй<dd>ещё</dl>")
        << QStringList{"термин", "определение", "второй", "ещё"} << QSize();
    QTest::newRow("a heading ends a paragraph")
        << QByteArray("<p>текст<h2>Заголовок</h2>после")
        << QStringList{"текст", "Заголовок", "после"} << QSize();
    QTest::newRow("comments and references")
        << QByteArray("<p>&laquo;Да&raquo;<!-- не видно --> &#1053;&#x435;т &amp; &lt;b&gt;")
        << QStringList{"«Да» Нет & <b>"} << QSize();
    QStringList help{"Справка по программе «Калинора»", "О программе «Калинора»"};
    for (int n = 1; n <= 300; ++n) {
        help << QStringLiteral("Абзац %1").arg(n);
    }
    QTest::newRow("the program's help without end tags, 300 paragraphs more")
        << ownHelpWrittenShort() << help << QSize(2, 4);
    // Lines with their spaces, where the text asks for them to be kept.
    QTest::newRow("preformatted text keeps its lines and indentation")
        << QByteArray(
               "<p>до</p><pre>\nint main() {\n    if (a  &lt;  b) {\n\treturn 1;\n    }\n}"
               "\n</pre><p>после")
        << QStringList{"до", "int main() {", "    if (a  <  b) {", "\treturn 1;", "    }",
                       "}",  "после"}
        << QSize();
    QTest::newRow("preformatted text within a paragraph's words")
        << QByteArray("<p>см.<pre>  a\n   b</pre>дальше")
        << QStringList{"см.", "  a", "   b", "дальше"} << QSize();
    // As many cells as the reader allows, in rows of as many columns.
    QByteArray table = "<table border=\"1\">";
    for (int row = 0; row < 250; ++row) {
        table += "<tr>";
        for (int column = 0; column < 8; ++column) {
            table += "<td>" + QByteArray::number(row) + "." + QByteArray::number(column) + "</td>";
        }
        table += "</tr>\n";
    }
    QTest::newRow("a table of 250 rows of 8")
        << table + "</table><p>конец" << QStringList{"0.0", "0.7", "1.0", "249.7", "конец"}
        << QSize(8, 250);
    int topics = 0;
    const QByteArray japanese = japaneseHelp(10 * ownHelp().size(), &topics);
    QTest::newRow("a Japanese help ten times the program's")
        << japanese
        << QStringList{"プログラム「カリノラ」のヘルプ",
                       "トピック0：テストについて",
                       "点数",
                       "結果",
                       QStringLiteral("トピック%1：テストについて").arg(topics - 1),
                       "ヘルプの終わり"}
        << QSize(2, 4);
}

void TestHelpMarkup::validMarkupIsShown() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, blocks);
    QFETCH(QSize, table);
    QTemporaryDir dir;
    const QString path = writeHelpFile(dir, file);
    LEAVE_IF_FAILED();
    HelpViewer viewer;
    showWhole(viewer, path, QStringLiteral("contents"));
    LEAVE_IF_FAILED();
    QTextDocument* document = viewer.browser()->document();

    // Each line as shown; one that begins with white space must be shown with it.
    QStringList shown;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!block.text().trimmed().isEmpty()) {
            shown << block.text();
        }
    }
    qsizetype at = 0;
    for (const QString& line : std::as_const(blocks)) {
        while (at < shown.size() && shown[at] != line && shown[at].trimmed() != line) {
            ++at;
        }
        QVERIFY2(at < shown.size(), qPrintable(line + QStringLiteral(" not among: ") +
                                               shown.join(QStringLiteral(" | ")).left(600)));
        ++at;
    }
    QTextTable* first = nullptr;
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        if ((first = qobject_cast<QTextTable*>(frame))) {
            break;
        }
    }
    QCOMPARE(first ? QSize(first->columns(), first->rows()) : QSize(), table);
}

QTEST_MAIN(TestHelpMarkup)
#include "tst_helpmarkup.moc"
