// Feeds the help viewer generated help files, each at most the size it reads, with the deadline
// the program keeps, and reports the slowest to be shown or refused against the program's own
// help, and the longest the program went without answering: mutations of the program's help,
// tag soup, shapes repeated to a random size, and shapes Qt is known to be slow on (many
// anchors, unknown references, scripts, clusters, bidirectional text...), each at a random
// size. Not part of the suite: `make fuzz-help` runs it (FUZZ_FILES=N, FUZZ_KEY=N to replay one
// run; FUZZ_SLOW=1 for the slow shapes alone, FUZZ_LARGEST=1 for them at the largest size
// read). A file that takes longer than a minute ends the run with its description; a crash ends
// it with the last case named on the standard error. Given files (fuzz_help FILE...), it times
// those instead.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <thread>
#include <vector>

#include "helpreader.h"
#include "testsupport.h"

namespace {

// Bare names: pick() returns one as it stands, and the callers add the brackets. "x" is no HTML
// element, so unknown tags get tried too.
const char* const Tags[] = {"a",  "b",   "i",     "em",    "strong", "p",    "div",   "span",
                            "ul", "ol",  "li",    "dl",    "dt",     "dd",   "table", "tr",
                            "td", "th",  "h1",    "h2",    "h3",     "br",   "hr",    "img",
                            "x",  "pre", "small", "tbody", "script", "font", "title", "wbr"};

// Put in exactly as written, brackets included. Many open something and never close it, or stop in
// the middle of a tag, a comment or a reference. The last is a combining accent, which attaches to
// whatever character happens to come before it.
const char* const Pieces[] = {"<div></x>",
                              "<table><tr><td>",
                              "<table>",
                              "<td>",
                              "<tr>",
                              "<ul><li>",
                              "<li>",
                              "<p>",
                              "<b>",
                              "</b>",
                              "<a href=x>",
                              "<img src=x.png>",
                              "<",
                              "<a",
                              "&amp;",
                              "&#",
                              "x",
                              "<br>",
                              "<hr>",
                              "<h1>",
                              "<dl><dt>",
                              "<!--",
                              "-->",
                              "<a name=x></a>",
                              "</td>",
                              "</table>",
                              "\"",
                              "<td>x</td>",
                              "я",
                              " ",
                              "<p>слово ",
                              "</div>",
                              "<ol>",
                              "'",
                              "<th>",
                              "&#x10FFFF;",
                              "&nbsp;",
                              "<wbr>",
                              "<a href=\"#100\">",
                              "\xcc\x81"};

QByteArray pick(QRandomGenerator& random, const char* const* list, std::size_t size) {
    // bounded() leaves out its upper end, so the index runs from 0 to size - 1; the list must have
    // at least one entry.
    return QByteArray(list[random.bounded(int(size))]);
}

// A size up to the limit, small ones as likely as large ones.
qsizetype someSize(QRandomGenerator& random) {
    // The exponent is drawn evenly, not the size: 0 gives 1 byte, 0.5 the square root of the
    // limit, and values near 1 come close to the limit itself. Drawn evenly, nearly all sizes
    // would be large.
    return qsizetype(std::exp(random.generateDouble() * std::log(double(MaxHelpSize))));
}

// Works on a copy of the help, changing it 1 to 40 times at random places; each change sees the
// result of those before it, so damage can pile up in one spot.
QByteArray mutated(QRandomGenerator& random, const QByteArray& help, QString* what) {
    QByteArray file = help;
    const int changes = 1 + random.bounded(40);
    *what = QStringLiteral("the program's help, %1 changes").arg(changes);
    // Removals can use up the whole file. The loop then stops, as the next position is drawn from
    // below file.size() and there would be none to draw.
    for (int i = 0; i < changes && !file.isEmpty(); ++i) {
        const qsizetype at = random.bounded(file.size());
        // at is below the size, so at least one byte is left to take; the length is 1 to 200,
        // shortened near the end of the file.
        const qsizetype length = std::min<qsizetype>(file.size() - at, random.bounded(200) + 1);
        switch (random.bounded(5)) {
            case 0:
                // Any byte value at all, so the file may stop being valid UTF-8 here.
                file[at] = char(random.bounded(256));
                break;
            case 1:
                file.remove(at, length);
                break;
            case 2: {
                const QByteArray piece = file.mid(at, length);
                // The room left bounds the copies, so this insertion does not carry the file past
                // MaxHelpSize: with 1000 bytes of room and a piece of 9, at most 1000 / 10 = 100
                // copies go in, 900 bytes. Zero copies insert nothing.
                const qsizetype times = std::min<qsizetype>(
                    (MaxHelpSize - file.size()) / (piece.size() + 1), random.bounded(5000));
                file.insert(at, piece.repeated(times));
                break;
            }
            case 3:
                file.insert(at, "<" + pick(random, Tags, std::size(Tags)) + ">");
                break;
            default:
                file.insert(at, pick(random, Pieces, std::size(Pieces)));
        }
    }
    // The tags and pieces inserted above are not measured against the limit, so the result is
    // trimmed here. Unlike cut(), this may split a character.
    return file.left(MaxHelpSize);
}

// Each turn adds one fragment with no regard for the last, so attributes land outside tags and
// text inside them. The size is where the loop stops, not an exact length: the last fragment may
// overshoot it by up to 2999 bytes.
QByteArray soup(QRandomGenerator& random, QString* what) {
    const qsizetype size = someSize(random);
    *what = QStringLiteral("tag soup of %1 bytes").arg(size);
    QByteArray file;
    while (file.size() < size) {
        switch (random.bounded(6)) {
            case 0:
                // Left without its ">" on purpose of the mix: a later href or ">" may close it,
                // and until then whatever follows falls inside the tag.
                file += "<" + pick(random, Tags, std::size(Tags));
                break;
            case 1:
                file += "</" + pick(random, Tags, std::size(Tags)) + ">";
                break;
            case 2:
                file += " href=\"#" + QByteArray::number(random.bounded(400)) + "\">";
                break;
            case 3:
                file += ">";
                break;
            case 4:
                // The bound is drawn first, then the length: half the time 0 to 7 letters,
                // otherwise 0 to 2999, which makes one word too long to wrap at a space.
                file += QByteArray(random.bounded(random.bounded(2) ? 8 : 3000), 'w');
                break;
            default:
                file += pick(random, Pieces, std::size(Pieces));
        }
    }
    return file.left(MaxHelpSize);
}

QByteArray shape(QRandomGenerator& random, QString* what) {
    // One piece or two joined. No piece is empty, so the division by unit.size() below never meets
    // zero.
    QByteArray unit = pick(random, Pieces, std::size(Pieces));
    if (random.bounded(2)) {
        unit += pick(random, Pieces, std::size(Pieces));
    }
    const qsizetype size = someSize(random);
    *what = QStringLiteral("\"%1\" repeated to %2 bytes").arg(QString::fromUtf8(unit)).arg(size);
    // One copy more than the division gives covers the remainder: for 10 bytes of a 4-byte unit,
    // 10 / 4 + 1 = 3 copies make 12, cut back to 10.
    return unit.repeated(size / unit.size() + 1).left(size) + "конец";
}

// Shapes Qt takes long over for reasons of their own: each is cut to size by its maker.
using Maker = QByteArray (*)(QRandomGenerator&, qsizetype);

// The first size bytes, or fewer: never part of a character, which would make the file not UTF-8.
QByteArray cut(const QByteArray& file, qsizetype size) {
    // In UTF-8 every byte of a character after its first has 10 as its top bits. file[size] is the
    // first byte to be dropped; while it is such a byte, the cut moves back to where its character
    // begins. "xя" is 3 bytes: cut at 2, it steps back to 1 and leaves "x". A size at or past the
    // end leaves the file whole.
    while (size > 0 && size < file.size() && (file[size] & 0xc0) == 0x80) {
        --size;
    }
    return file.left(size);
}

QByteArray repeatedTo(const QByteArray& unit, qsizetype size) {
    // The max() keeps an empty unit from dividing by zero; the result is then empty. Otherwise the
    // text is size bytes long, or a few fewer where cut() steps back.
    return cut(unit.repeated(size / std::max<qsizetype>(unit.size(), 1) + 1), size);
}

QByteArray numbered(const char* pattern, qsizetype size) {
    QByteArray file;
    for (int n = 0; file.size() < size; ++n) {
        // Each N in the pattern gets the same number, which is how a link and its anchor come to
        // match. A pattern therefore cannot hold a capital N for any other purpose. The last unit
        // stays whole, so the file may run past size.
        file += QByteArray(pattern).replace("N", QByteArray::number(n));
    }
    return file;
}

QByteArray letters(QRandomGenerator& random, int count) {
    QByteArray word;
    for (int i = 0; i < count; ++i) {
        word += char('a' + random.bounded(26));
    }
    return word;
}

// A sentence of Japanese prose: kanji, hiragana and katakana in turn, as they are written.
const char* const Japanese[] = {"「カリノラ」は、三つの心理テストを集めた小さなプログラムです。",
                                "各質問には「はい」または「いいえ」で答えてください。",
                                "答えるたびに点数が加算され、最後の質問の後に解釈が表示されます。",
                                "テストの名前をクリックすると、そのテストが開きます。"};

// A maker may overshoot the size it is given; slow() trims the result. The lambdas capture
// nothing, which lets them convert to plain function pointers, so chance has to come in through
// the argument. A name must contain no comma: main() takes the text before the first one as the
// key for its times.
const struct {
    const char* name;
    Maker make;
} Slow[] = {
    {"distinct anchors",
     [](QRandomGenerator&, qsizetype size) { return numbered("<a name=\"aN\">x</a> ", size); }},
    {"distinct ids",
     [](QRandomGenerator&, qsizetype size) { return numbered("<span id=\"iN\">x</span>", size); }},
    {"anchors reached by links",
     [](QRandomGenerator&, qsizetype size) {
         // The link follows its own target directly, so every complete pair has an anchor that
         // some link reaches.
         return numbered("<a name=\"tN\"></a><a href=\"#tN\">x</a> ", size);
     }},
    {"distinct links",
     [](QRandomGenerator&, qsizetype size) { return numbered("<a href=\"#lN\">x</a> ", size); }},
    {"unknown references in tables",
     [](QRandomGenerator& random, qsizetype size) {
         // A reference is 33 bytes, a cell 4 + 40 * 33 = 1324 and a row 4 + 8 * 1324 = 10596. The
         // size is checked once a row, so cut() may have most of a row to take off before the
         // table is closed.
         QByteArray file = "<table>";
         while (file.size() < size) {
             file += "<tr>";
             for (int cell = 0; cell < 8; ++cell) {
                 file += "<td>";
                 for (int i = 0; i < 40; ++i) {
                     file += "&" + letters(random, 31) + ";";
                 }
             }
         }
         return cut(file, size) + "</table>";
     }},
    {"unknown references",
     [](QRandomGenerator& random, qsizetype size) {
         // Names have 1 to 31 letters, so a short one can happen to be a reference HTML does know,
         // such as "lt".
         QByteArray file = "<p>";
         while (file.size() < size) {
             file += "&" + letters(random, 1 + random.bounded(31)) + ";";
         }
         return cut(file, size);
     }},
    {"preformatted code",
     [](QRandomGenerator&, qsizetype size) {
         return "<pre>" + numbered("    line N:\tif (x) {\n        y  =  N;\n    }\n", size) +
                "</pre>";
     }},
    {"preformatted in one long line",
     [](QRandomGenerator&, qsizetype size) { return "<pre>" + repeatedTo("x", size) + "</pre>"; }},
    {"tables of 250 rows of 8",
     [](QRandomGenerator&, qsizetype size) {
         const QByteArray table =
             "<table border=1>" +
             repeatedTo("<tr>" + QByteArray("<td>ячейка</td>").repeated(8) + "</tr>", 250 * 128) +
             "</table>";
         return repeatedTo(table, size);
     }},
    {"a ragged table (one wide row and many narrow)",
     [](QRandomGenerator&, qsizetype size) {
         // The first row sets eight columns and each later row fills just one. No cell or row is
         // closed, which leaves that to the parser.
         return "<table><tr>" + QByteArray("<td>x").repeated(8) + repeatedTo("<tr><td>x", size);
     }},
    {"Japanese prose",
     [](QRandomGenerator& random, qsizetype size) {
         QByteArray file;
         while (file.size() < size) {
             file += "<h2>トピック</h2><p>";
             for (int i = 0; i < 6; ++i) {
                 file += Japanese[random.bounded(int(std::size(Japanese)))];
             }
             file += "</p>\n";
         }
         return file;
     }},
    {"a script a letter",
     [](QRandomGenerator&, qsizetype size) { return repeatedTo("aжαאa日ж ", size); }},
    {"right to left among left to right",
     [](QRandomGenerator&, qsizetype size) { return repeatedTo("abc שלום 123 مرحبا def ", size); }},
    {"bidirectional embeddings",
     [](QRandomGenerator&, qsizetype size) {
         // The literal is in two parts because "a" is a hexadecimal digit: written straight after
         // \xaa it would be read as part of that escape. No embedding is ever closed, so each
         // repeat nests two levels deeper.
         return repeatedTo(
             "\xe2\x80\xab\xd7\x90\xe2\x80\xaa"
             "a",
             size);  // RLE alef LRE a
     }},
    {"joiners without end",
     [](QRandomGenerator&, qsizetype size) {
         // Each joiner ties the emoji before it to the one after, so the whole text forms a single
         // cluster, growing by 7 bytes a pair.
         return "<p>" + repeatedTo("\xf0\x9f\x91\xa9\xe2\x80\x8d", size);  // woman, ZWJ
     }},
    {"Hangul leading consonants without end",
     [](QRandomGenerator&, qsizetype size) { return "<p>" + repeatedTo("\xe1\x84\x80", size); }},
    {"soft hyphens in one word",
     [](QRandomGenerator&, qsizetype size) { return "<p>" + repeatedTo("ab&shy;", size); }},
    {"tabs", [](QRandomGenerator&, qsizetype size) { return "<p>" + repeatedTo("\tx", size); }},
    {"formats in turn",
     [](QRandomGenerator&, qsizetype size) {
         return "<p>" + repeatedTo("<b>x</b><i>y</i><u>z</u><code>w</code><sub>v</sub>", size);
     }},
};

QByteArray slow(QRandomGenerator& random, QString* what) {
    const auto& chosen = Slow[random.bounded(int(std::size(Slow)))];
    // At the largest size nothing is drawn from random here, so every later choice shifts: the
    // same key makes other files with FUZZ_LARGEST than without it.
    const qsizetype size =
        qEnvironmentVariableIntValue("FUZZ_LARGEST") > 0 ? MaxHelpSize : someSize(random);
    *what = QStringLiteral("%1, %2 bytes").arg(QLatin1String(chosen.name)).arg(size);
    // The closing words take 13 bytes, 3 for the tag and 10 for five Cyrillic letters, so the 16
    // held back keep the whole within MaxHelpSize. Cutting after the maker has run also covers any
    // closing tag it added.
    return cut(chosen.make(random, size), MaxHelpSize - 16) + "<p>конец";
}

// The processor time of this thread, in nanoseconds: what other work on the machine changes
// far less than the time that passes.
qint64 threadTime() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    std::timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Widened before it is multiplied: in 32 bits, nanoseconds would overflow after little more
    // than two seconds.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
#else
    return 0;  // not told: the column shows nothing
#endif
}

// F1 as the user meets it: from the asking to the topic shown, or the file refused, with the
// deadline the program keeps; and the longest the program went without answering meanwhile.
struct Opening {
    // The times are in nanoseconds; main() divides by 1e6 to print milliseconds.
    qint64 took = 0;
    qint64 longestStep = 0;
    bool refused = false;
    qint64 processor = 0;
};

// Asks for anchor 100 of the file, then runs the event loop until the viewer is no longer loading.
// A timer of interval zero fires as the loop turns, so the gap between two of its ticks tells how
// long the loop was held up.
Opening answer(HelpViewer& viewer, const QString& path,
               std::chrono::milliseconds deadline = HelpViewer::Deadline) {
    Opening result;
    viewer.setDeadline(deadline);
    QElapsedTimer timer;
    const qint64 startedAt = threadTime();
    timer.start();
    // Zero is the moment of asking, so whatever showAnchor() does before it returns counts in the
    // first step.
    qint64 last = 0;
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const qint64 now = timer.nsecsElapsed();
        result.longestStep = std::max(result.longestStep, now - last);
        last = now;
    });
    turns.start();
    viewer.showAnchor(path, QStringLiteral("100"));
    // The wait processes events, which drives both the loading and the ticks. When it gives up,
    // only the message tells: the measurements go on and are returned as for any other file.
    if (!QTest::qWaitFor([&viewer] { return !viewer.isLoading(); }, 5 * 60 * 1000)) {
        std::fprintf(stderr, "not shown nor refused in five minutes\n");
    }
    turns.stop();
    viewer.grab();  // painted where it opens
    // No tick comes while grab() paints, so the time since the last one, painting included, is
    // added by hand.
    result.longestStep = std::max(result.longestStep, timer.nsecsElapsed() - last);
    result.took = timer.nsecsElapsed();
    result.processor = threadTime() - startedAt;
    // Told by the opening words of the text shown: if the viewer's message is reworded, this must
    // follow, or refusals are counted as topics shown.
    result.refused = viewer.browser()->toPlainText().startsWith(QStringLiteral("Не удаётся"));
    return result;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // An unset variable, or one that is not a number, reads as 0, so these fall back to 2000 just
    // as zero and negative values do.
    const int files = qEnvironmentVariableIntValue("FUZZ_FILES") > 0
                          ? qEnvironmentVariableIntValue("FUZZ_FILES")
                          : 2000;
    const quint32 key = qEnvironmentVariableIsSet("FUZZ_KEY")
                            ? quint32(qEnvironmentVariableIntValue("FUZZ_KEY"))
                            : QRandomGenerator::system()->generate();
    std::printf("fuzz key %u, %d files\n", key, files);
    // One generator feeds all the choices in turn, so a file depends on every draw before it and
    // cannot be made without making its predecessors. The mutations also depend on the contents of
    // the help file.
    QRandomGenerator random(key);

    QFile own(QCoreApplication::applicationDirPath() + QLatin1Char('/') + HelpFileName);
    if (!own.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no help file beside the program\n");
        return 1;
    }
    const QByteArray help = own.readAll();
    QTemporaryDir dir;
    HelpViewer viewer;
    viewer.show();
    // The yardstick for all the ratios below. The least of five is taken since other work on the
    // machine only adds time, and each run has a viewer of its own that has shown nothing yet.
    qint64 ownTime = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 5; ++i) {
        HelpViewer fresh;
        fresh.show();
        ownTime = std::min(ownTime, answer(fresh, own.fileName()).took);
    }

    // Returns before the watchdog is started, so here only the viewer's deadline and the
    // five-minute wait in answer() limit a file.
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            const QString path = QString::fromLocal8Bit(argv[i]);
            const Opening took = answer(viewer, path);
            std::printf("%s: %s in %.1f ms, %.1f times the program's help; longest step %.1f ms\n",
                        argv[i], took.refused ? "refused" : "shown", double(took.took) / 1e6,
                        double(took.took) / double(ownTime), double(took.longestStep) / 1e6);
            // Flushed file by file, so that a crash on the next one does not lose this line when
            // the output goes to a file or a pipe.
            std::fflush(stdout);
        }
        return 0;
    }

    // A case that hangs is named and ends the run.
    std::atomic<qint64> started{-1};
    QString current;
    QElapsedTimer clock;
    clock.start();
    // A thread of its own, as a case that hangs holds up the main thread and its event loop.
    // started tells it what to do: 0 or more is the clock's time at which a case began, -1 means
    // none is running, and -2 ends the thread. It looks every 200 ms.
    std::thread watchdog([&] {
        for (;;) {
            const qint64 at = started.load();
            if (at == -2) {
                return;
            }
            if (at >= 0 && clock.elapsed() - at > 60000) {
                std::fprintf(stderr, "HUNG over a minute: %s\n", qPrintable(current));
                // Ends the process at once, without waiting for the stuck main thread. No
                // destructors run, so the temporary directory stays behind.
                std::_Exit(2);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });

    // Times by the kind of file, and by each slow shape, in milliseconds.
    const char* const kinds[] = {"mutations of the help", "tag soup", "repeated shapes",
                                 "slow shapes"};
    // times and steps are always filled together under the same key, so a key found in one exists
    // in the other with as many entries; the table at the end relies on it. Slow shapes are
    // indented by two spaces, which also sorts them ahead of the four kinds.
    std::map<QString, std::vector<double>> times;
    std::map<QString, std::vector<double>> steps;  // the longest without answering
    const bool onlySlow = qEnvironmentVariableIntValue("FUZZ_SLOW") > 0;
    qint64 slowest = 0;
    double worstPerByte = 0;
    QString slowestWhat, worstPerByteWhat, longestStepWhat;
    qint64 longestStep = 0;
    int refused = 0;
    qint64 bytes = 0;
    for (int n = 0; n < files; ++n) {
        QString what;
        const int kind = onlySlow ? 3 : random.bounded(4);
        // The numbers here must keep the order of kinds, which is indexed with the same value when
        // the times are stored.
        const QByteArray file = kind == 0   ? mutated(random, help, &what)
                                : kind == 1 ? soup(random, &what)
                                : kind == 2 ? shape(random, &what)
                                            : slow(random, &what);
        const QString path = dir.filePath(QStringLiteral("%1.hlp").arg(n));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
            return 1;
        }
        // Closed before the viewer reads it, since part of what was written may still be in the
        // buffer.
        out.close();
        current = QStringLiteral("file %1: %2").arg(n).arg(what);
        std::fprintf(stderr, "%s\n", qPrintable(current));
        // Stored only after current is complete: from here on the watchdog may read that text, and
        // the main thread leaves it alone until the case is over.
        started = clock.elapsed();
        const Opening answered = answer(viewer, path);
        const qint64 took = answered.took;
        started = -1;
        refused += answered.refused ? 1 : 0;
        if (answered.longestStep > longestStep) {
            longestStep = answered.longestStep;
            longestStepWhat = current;
        }
        QFile::remove(path);
        bytes += file.size();
        times[QLatin1String(kinds[kind])].push_back(double(took) / 1e6);
        steps[QLatin1String(kinds[kind])].push_back(double(answered.longestStep) / 1e6);
        if (kind == 3) {
            // The part before the comma is the shape's name: "tabs, 5000 bytes" is filed under
            // "tabs". A slow file thus counts twice in the table, under its kind and under its
            // shape.
            times[QStringLiteral("  ") + what.section(u',', 0, 0)].push_back(double(took) / 1e6);
            steps[QStringLiteral("  ") + what.section(u',', 0, 0)].push_back(
                double(answered.longestStep) / 1e6);
        }
        if (took > slowest) {
            slowest = took;
            slowestWhat = current;
        }
        // Against the program's help, byte for byte.
        const double perByte = double(took) / double(std::max<qsizetype>(file.size(), 1)) /
                               (double(ownTime) / double(help.size()));
        // Smaller files are left out, as the fixed cost of opening would swamp their few bytes. A
        // file twice the size of the help that takes six times as long scores 3.
        if (file.size() >= help.size() && perByte > worstPerByte) {
            worstPerByte = perByte;
            worstPerByteWhat = current;
        }
    }
    // The watchdog sees this after its current sleep and returns. It has to be joined before its
    // std::thread object is destroyed, which would otherwise terminate the program.
    started = -2;
    watchdog.join();
    std::printf("the program's help (%lld bytes): %.1f ms\n", qlonglong(help.size()),
                double(ownTime) / 1e6);
    std::printf("tried %d files, %.1f MiB in all, no crash, none hung\n", files,
                double(bytes) / 1048576.0);
    std::printf("slowest: %.1f ms, %.1f times the program's help: %s\n", double(slowest) / 1e6,
                double(slowest) / double(ownTime), qPrintable(slowestWhat));
    std::printf("refused at the deadline: %d files\n", refused);
    std::printf("longest without answering: %.1f ms: %s\n", double(longestStep) / 1e6,
                qPrintable(longestStepWhat));
    // If no file was as large as the help, this prints 0.0 and no description.
    std::printf("slowest byte for byte: %.1f times the program's help: %s\n", worstPerByte,
                qPrintable(worstPerByteWhat));
    std::printf("%-48s %6s %10s %10s %10s\n", "file times by kind", "files", "median ms", "max ms",
                "max step");
    // Taken by reference, so the sorting happens in the map itself. A key exists only once a time
    // was stored under it, so no list is empty. With an even count the median is the upper of the
    // middle two: of 4 times, the third.
    for (auto& [kind, took] : times) {
        std::sort(took.begin(), took.end());
        const std::vector<double>& step = steps[kind];
        std::printf("%-48s %6zu %10.1f %10.1f %10.1f\n", qPrintable(kind), took.size(),
                    took[took.size() / 2], took.back(),
                    *std::max_element(step.begin(), step.end()));
    }
    return 0;
}
