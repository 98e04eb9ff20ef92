// The Print command around its dialog (macros, empty documents, cancel, Selection, every
// document, failures), the preview's paging back and forth, and the Print settings written
// back as the Printing page saves them.
#include "commands/macro_activity.h"
#include "documents/document_fakes.h"
#include "printing/fake_measurer.h"
#include "printing/preview_pages.h"
#include "printing/print_options.h"
#include "printing/printing_part.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// Pointer changes go into the host's log as words, so a test can check their order against the
// printing.
class BusyHost : public test::FakeHost {
public:
    using FakeHost::FakeHost;
    void setBusyPointer(bool busy) override { log << (busy ? "busy" : "idle"); }
};

// Answers the print dialog as told and records what it was asked and what was printed.
class ScriptedPrintUi : public PrintCommandUi {
public:
    // An empty optional stands for Cancel, false for printing without "Selection" and true for
    // "Selection" chosen. The question is recorded before the answer is given, so a cancelled
    // dialog counts too.
    std::optional<bool> askPrintDialog(bool hasSelection) override {
        offeredSelection.push_back(hasSelection);
        return answer;
    }
    // Texts pile up over successive jobs, so a test that prints more than once clears `printed` in
    // between. An empty `failure` means the job went well.
    QString printSources(const QList<PrintSource>& sources) override {
        for (const PrintSource& s : sources)
            printed << s.text;
        // True while "busy" has been logged and "idle" has not. The log keeps its entries, so
        // after one finished job a later one would read false here; the flag is good for a
        // fixture's first job.
        busyWhilePrinting = host->log.contains("busy") && !host->log.contains("idle");
        return failure;
    }

    std::optional<bool> answer = false; // Print, without "Selection"
    QString failure;
    std::vector<bool> offeredSelection;
    QStringList printed;
    // Must be set before the first job, as printSources reads the log through it.
    test::FakeHost* host = nullptr;
    bool busyWhilePrinting = false;
};

// Three open documents: "one two" in slot 1, an empty one in slot 2 and "three" in slot 3. The
// context is built from the members above it, so it has to stay declared last. `ui.host` points
// into the same fixture, so a copy would still look at the first one's log.
struct PrintFixture {
    DocumentSession session;
    BusyHost host{session};
    test::FakePrompts prompts;
    MacroActivity macros;
    SettingsStore settings; // in memory
    ScriptedPrintUi ui;
    PrintCommandContext context{session, host, prompts, macros, settings};

    PrintFixture() {
        ui.host = &host;
        settings.write(keys::GeneralSound, true);
        for (const char* text : {"one two", "", "three"}) {
            const int n = session.documents.findFreeSlot();
            // Marking the record open takes the slot, so the next findFreeSlot gives another
            // number.
            session.documents.record(n).closed = false;
            host.createWindow(n)->setText(QString::fromLatin1(text));
        }
        // The document that a slot of -1 stands for in the tests below.
        session.activeDocument = 1;
    }
};

} // namespace

// Each case gets a fixture of its own, so the beeps counted are those of a single call.
TEST(PrintCommand, RefusesWhileMacrosRunAndBeepsForAnEmptyDocument) {
    struct Case {
        bool recording, playing, sound;
        int slot;
        PrintOutcome outcome;
        int beeps;
    };
    const Case cases[] = {
        {true, false, true, 1, PrintOutcome::NotRun, 0},
        {false, true, true, 1, PrintOutcome::NotRun, 0},
        {false, false, true, 2, PrintOutcome::Empty, 1},  // the empty one
        {false, false, false, 2, PrintOutcome::Empty, 0}, // sounds off: not even the beep
        {false, false, true, 7, PrintOutcome::Empty, 0},  // no such document
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        PrintFixture f;
        f.macros.recording = c.recording;
        f.macros.playing = c.playing;
        f.settings.write(keys::GeneralSound, c.sound);
        EXPECT_EQ(runPrintCommand(f.context, f.ui, c.slot, false), c.outcome);
        EXPECT_EQ(f.prompts.beeps, c.beeps);
        EXPECT_TRUE(f.ui.offeredSelection.empty()) << "no print dialog";
        EXPECT_TRUE(f.ui.printed.isEmpty());
        EXPECT_TRUE(f.prompts.messages.empty());
    }
    // The preview takes its document by the same rule, and opens while a macro plays.
    PrintFixture f;
    // 0 means there is nothing to print. The empty document in slot 2 gives it, with a beep.
    EXPECT_EQ(documentToPrint(f.context, 2), 0);
    EXPECT_EQ(f.prompts.beeps, 1);
    f.macros.playing = true;
    // With -1 the active document is taken, here slot 1, although the same playing macro makes
    // runPrintCommand return NotRun.
    EXPECT_EQ(documentToPrint(f.context, -1), 1);
}

TEST(PrintCommand, SelectionIsOfferedWithOneAndEveryDocumentPrintsWithShift) {
    PrintFixture f;
    // Cancel prints nothing.
    f.ui.answer = std::nullopt;
    EXPECT_EQ(runPrintCommand(f.context, f.ui, -1, false), PrintOutcome::Cancelled);
    EXPECT_TRUE(f.ui.printed.isEmpty());

    f.ui.answer = false;
    EXPECT_EQ(runPrintCommand(f.context, f.ui, -1, false), PrintOutcome::Printed);
    EXPECT_EQ(f.ui.printed, QStringList({"one two"}));
    EXPECT_TRUE(f.ui.busyWhilePrinting);
    EXPECT_EQ(f.host.log.back(), "idle");

    RichTextBox& one = *f.host.textBox(1);
    // The start counts from 0: four characters into "one two", three long, is "two".
    one.setSelStart(4);
    one.setSelLength(3);
    f.ui.answer = true; // "Selection" chosen
    f.ui.printed.clear();
    EXPECT_EQ(runPrintCommand(f.context, f.ui, 1, false), PrintOutcome::Printed);
    EXPECT_EQ(f.ui.printed, QStringList({"two"}));
    // One entry for each dialog so far: the cancelled one and the first print had no selection to
    // offer, the third had. This list is not cleared between the jobs.
    EXPECT_EQ(f.ui.offeredSelection, std::vector<bool>({false, false, true}));

    f.ui.answer = false;
    f.ui.printed.clear();
    // The last argument asks for every document, so slot 3 does not narrow the job. The texts come
    // in slot order, and the empty document goes along without the beep it causes when printed
    // alone.
    EXPECT_EQ(runPrintCommand(f.context, f.ui, 3, true), PrintOutcome::Printed);
    EXPECT_EQ(f.ui.printed, QStringList({"one two", "", "three"}));
    EXPECT_EQ(f.prompts.beeps, 0);
}

TEST(PrintCommand, AFailedJobIsReportedWithItsMessage) {
    for (const bool sound : {true, false}) {
        PrintFixture f;
        f.settings.write(keys::GeneralSound, sound);
        f.ui.failure = QStringLiteral("Can't print to /nowhere/x.pdf.");
        EXPECT_EQ(runPrintCommand(f.context, f.ui, -1, false), PrintOutcome::Failed);
        ASSERT_EQ(f.prompts.messages.size(), 1u);
        EXPECT_EQ(f.prompts.messages[0].text, f.ui.failure);
        EXPECT_EQ(f.prompts.messages[0].style, int(style::Critical));
        // The sound setting governs the beep alone; the message is shown either way.
        EXPECT_EQ(f.prompts.beeps, sound ? 1 : 0);
        EXPECT_EQ(f.host.log.back(), "idle") << "the pointer is back before the message";
    }
}

TEST(PreviewPages, PagingForwardAndBackShowsTheSamePages) {
    test::FixedWidthMeasurer measurer;
    // Top and bottom margins keep their defaults. With an inch at each end, 5600 - 2 × (1440 +
    // 360) leaves 2000 twips, which is ten lines.
    PrintOptions options;
    options.marginLeft = options.marginRight = 0.5;
    options.lineNumbers = 1;
    // Ten lines of 200 twips per page.
    const PageGeometry geometry = pageGeometry(options, QSizeF(720 + 1440 + 1000 + 720, 5600));
    const TextFont font{QStringLiteral("Mono"), 10, false, false};
    QString text;
    for (int i = 1; i <= 25; ++i)
        text += QStringLiteral("w%1\r\n").arg(i);
    PrintLayout layout(text.trimmed(), options, PrintFonts{font, font}, geometry, measurer,
                       PrintFieldValues{});
    PreviewPages pages(layout);
    EXPECT_EQ(pages.current(), 1);
    EXPECT_FALSE(pages.canGoBack());
    EXPECT_FALSE(pages.previous());
    // A copy, so it still holds page 1 after the paging below has moved on and come back.
    const PageLayout first = pages.page();
    ASSERT_TRUE(pages.canGoForward());
    EXPECT_TRUE(pages.next());
    EXPECT_EQ(pages.page().start.lineNumber, 11) << "page 2 goes on with the numbering";
    EXPECT_TRUE(pages.next());
    EXPECT_EQ(pages.current(), 3);
    EXPECT_FALSE(pages.canGoForward()) << "the text ends on page 3";
    // At the end next() reports false and the current page stays 3.
    EXPECT_FALSE(pages.next());
    EXPECT_EQ(pages.current(), 3);
    EXPECT_TRUE(pages.previous());
    EXPECT_TRUE(pages.previous());
    EXPECT_FALSE(pages.canGoBack());
    EXPECT_EQ(pages.page().texts.size(), first.texts.size());
    for (qsizetype i = 0; i < first.texts.size(); ++i) {
        EXPECT_EQ(pages.page().texts[i].text, first.texts[i].text);
        EXPECT_EQ(pages.page().texts[i].position, first.texts[i].position);
    }

    // A text that fits one page: Next is off from the start.
    PrintLayout short_(QStringLiteral("one line"), options, PrintFonts{font, font}, geometry,
                       measurer, PrintFieldValues{});
    PreviewPages one(short_);
    EXPECT_FALSE(one.canGoForward());
    EXPECT_FALSE(one.canGoBack());
}

TEST(PrintOptions, AMarginIsItsLeadingNumberWhenAPageHoldsIt) {
    // A comma serves as the decimal sign as well as a point, and outer spaces are ignored. What
    // gives no usable margin becomes 1: no number ("x", ""), zero or less, or too wide, as 5 is
    // while 3 still passes. "12abc" is read as 12 and so is too wide.
    const std::pair<const char*, double> cases[] = {
        {"30", 1},    {"-1", 1}, {"0", 1}, {"", 1},      {"0.5", 0.5},     {"0,5", 0.5},
        {"2,5", 2.5}, {"5", 1},  {"3", 3}, {"12abc", 1}, {" 0.25 ", 0.25}, {"x", 1},
    };
    for (const auto& [text, inches] : cases)
        EXPECT_DOUBLE_EQ(marginFromText(QString::fromUtf8(text)), inches) << text;
}

TEST(PrintOptions, WrittenAsThePrintingPageSavesThem) {
    const QString path = test::caseDir() + QStringLiteral("/settings.ini");
    {
        // This store lives in its own block and is gone before the second one opens the same path,
        // so the checks below see what reached the file.
        SettingsStore store(path);
        PrintOptions o;
        // Neither 5 nor -1 is a margin a page can hold, so both are written as 1.
        o.marginLeft = 5;
        o.marginRight = -1;
        o.marginTop = 0.5;
        o.marginBottom = 3;
        o.wrapLines = 0;
        o.lineNumbers = -1; // a true value of any kind is written as 1
        o.headerLine = 1;
        o.header[0] = QStringLiteral("  Page &p of &F ");
        o.footer[2] = QStringLiteral("&d");
        o.headerFont = QStringLiteral("Serif, 12");
        writePrintOptions(store, o);
    }
    SettingsStore store(path);
    // An empty result from load() means the file was read without an error.
    ASSERT_TRUE(store.load().isEmpty());
    // The four margins share one setting, in the order left, right, top, bottom.
    EXPECT_EQ(store.get(keys::PrintMargins), QStringLiteral("1/1/0.5/3"));
    EXPECT_EQ(store.get(keys::PrintWrapLines), 0);
    EXPECT_EQ(store.get(keys::PrintLineNumbers), 1);
    EXPECT_EQ(store.get(keys::PrintHeaderLine), 1);
    // Not set above, so the default is written out as 0.
    EXPECT_EQ(store.get(keys::PrintFooterLine), 0);
    // The outer spaces are dropped on writing, while the codes stay as typed.
    EXPECT_EQ(store.get(keys::PrintLHeader), QStringLiteral("Page &p of &F"));
    EXPECT_EQ(store.get(keys::PrintRFooter), QStringLiteral("&d"));
    EXPECT_EQ(store.get(keys::PrintHeaderFont), QStringLiteral("Serif, 12"));
    const PrintOptions read = readPrintOptions(store);
    EXPECT_EQ(read.marginLeft, 1);
    EXPECT_EQ(read.marginTop, 0.5);
    EXPECT_EQ(read.marginBottom, 3);

    // A hand-edited margin no page could hold is read as one inch.
    store.write(keys::PrintMargins, QStringLiteral("0/9/x/0.25"));
    // Each part is judged by itself: 0, 9 and x turn into 1, and the good 0.25 after them is kept.
    const PrintOptions edited = readPrintOptions(store);
    EXPECT_EQ(edited.marginLeft, 1);
    EXPECT_EQ(edited.marginRight, 1);
    EXPECT_EQ(edited.marginTop, 1);
    EXPECT_EQ(edited.marginBottom, 0.25);
    EXPECT_EQ(headerFontSetting(QStringLiteral("Serif"), 12), QStringLiteral("Serif, 12"));
}
