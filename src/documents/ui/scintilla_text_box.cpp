// The document text control: QScintilla in UTF-8 with UTF-16 positions and the program's events.
#include "documents/ui/scintilla_text_box.h"

#include "documents/ui/scintilla_text_box_accessible.h"
#include "documents/ui/scintilla_text_box_edit_scope.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QFontDatabase>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace zentrel {

using textrules::Snap;

namespace {
constexpr unsigned long ChangeNotifications =
    QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;

// Address space held back during a load and given back when the load runs out of memory, so
// that the view can still take its own document back (which allocates a little).
class AddressSpaceReserve {
public:
    static constexpr size_t Bytes = 32 << 20;
    AddressSpaceReserve()
        : start_(::mmap(nullptr, Bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1,
                        0)) {}
    ~AddressSpaceReserve() { release(); }
    AddressSpaceReserve(const AddressSpaceReserve&) = delete;
    AddressSpaceReserve& operator=(const AddressSpaceReserve&) = delete;
    void release() {
        if (start_ != MAP_FAILED)
            ::munmap(start_, Bytes);
        start_ = MAP_FAILED;
    }

private:
    void* start_;
};
} // namespace

ScintillaTextBox::ScintillaTextBox(QWidget* parent) : QsciScintilla(parent) {
    installScintillaTextBoxAccessibility();
    configure();
}

ScintillaTextBox::~ScintillaTextBox() {
    // Hand QScintilla back the document it made, which its own bookkeeping still refers to;
    // ours goes with the switch.
    notificationsOff_ = true;
    sci(SCI_SETMODEVENTMASK, 0);
    sci(SCI_SETDOCPOINTER, 0, reinterpret_cast<long>(originalDocument_));
    sci(SCI_RELEASEDOCUMENT, 0, reinterpret_cast<long>(originalDocument_));
}

void ScintillaTextBox::configure() {
    // Plain text needs no style bytes: a document without them takes much less memory.
    originalDocument_ = SendScintillaPtrResult(SCI_GETDOCPOINTER);
    sci(SCI_ADDREFDOCUMENT, 0, reinterpret_cast<long>(originalDocument_));
    const long document = sci(SCI_CREATEDOCUMENT, 0, SC_DOCUMENTOPTION_STYLES_NONE);
    sci(SCI_SETDOCPOINTER, 0, document);
    sci(SCI_RELEASEDOCUMENT, 0, document);

    configureDocument();
    sci(SCI_SETPASTECONVERTENDINGS, 1);
    sci(SCI_SETMODEVENTMASK, ChangeNotifications);
    sci(SCI_USEPOPUP, SC_POPUP_NEVER);
    sci(SCI_SETRECTANGULARSELECTIONMODIFIER, SCMOD_SUPER);
    for (int margin = 0; margin < 5; ++margin)
        setMarginWidth(margin, 0);
    // QScintilla shows annotations from its constructor on; with wrapping on, Scintilla then
    // lays out every line of a new document at once. The program has no annotations.
    sci(SCI_ANNOTATIONSETVISIBLE, ANNOTATION_HIDDEN);
    setWrapMode(WrapNone);
    keepLayoutCacheToThePage();

    bindEditingKeys();

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                onModified(position, type, length);
            });
    connect(this, &QsciScintillaBase::SCN_PAINTED, this, [this] {
        if (!std::exchange(indexAfterPaint_, false))
            return;
        QTimer::singleShot(0, this, [this] { freshIndex(); });
    });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        steadyCaretOnHugeLines();
        if (editDepth_ == 0)
            reportSelectionIfChanged();
    });

    viewport()->setMouseTracking(true);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(TextFont{fixed.family(), fixed.pointSize() > 0 ? fixed.pointSize() : 10, fixed.bold(),
                     fixed.italic()});
}

// The control keeps the keys of a plain edit control and nothing else: caret moves and their
// selecting forms, Backspace and Delete (with Ctrl a word), Enter and Insert; Tab types its
// character in keyPressEvent. Every other key belongs to the program's command table.
// QScintilla's own map would lowercase on Ctrl+U, cut a line on Ctrl+L, duplicate on Ctrl+D,
// and it answers the shortcut override for every key it lists, which keeps those keys from
// the program's shortcuts while a document has the focus.
void ScintillaTextBox::bindEditingKeys() {
    QsciCommandSet* commands = standardCommands();
    commands->clearKeys();
    commands->clearAlternateKeys();
    sci(SCI_CLEARALLCMDKEYS);
    using C = QsciCommand;
    const int shift = Qt::SHIFT, ctrl = Qt::CTRL;
    struct Binding {
        C::Command command;
        int key;
        int alternateKey;
    };
    const Binding bindings[] = {
        {C::CharLeft, Qt::Key_Left, 0},
        {C::CharLeftExtend, shift | Qt::Key_Left, 0},
        {C::CharRight, Qt::Key_Right, 0},
        {C::CharRightExtend, shift | Qt::Key_Right, 0},
        {C::WordLeft, ctrl | Qt::Key_Left, 0},
        {C::WordLeftExtend, ctrl | shift | Qt::Key_Left, 0},
        {C::WordRight, ctrl | Qt::Key_Right, 0},
        {C::WordRightExtend, ctrl | shift | Qt::Key_Right, 0},
        {C::LineUp, Qt::Key_Up, 0},
        {C::LineUpExtend, shift | Qt::Key_Up, 0},
        {C::LineDown, Qt::Key_Down, 0},
        {C::LineDownExtend, shift | Qt::Key_Down, 0},
        {C::LineScrollUp, ctrl | Qt::Key_Up, 0},
        {C::LineScrollDown, ctrl | Qt::Key_Down, 0},
        {C::HomeDisplay, Qt::Key_Home, 0},
        {C::HomeDisplayExtend, shift | Qt::Key_Home, 0},
        {C::LineEndDisplay, Qt::Key_End, 0},
        {C::LineEndDisplayExtend, shift | Qt::Key_End, 0},
        {C::DocumentStart, ctrl | Qt::Key_Home, 0},
        {C::DocumentStartExtend, ctrl | shift | Qt::Key_Home, 0},
        {C::DocumentEnd, ctrl | Qt::Key_End, 0},
        {C::DocumentEndExtend, ctrl | shift | Qt::Key_End, 0},
        {C::PageUp, Qt::Key_PageUp, 0},
        {C::PageUpExtend, shift | Qt::Key_PageUp, 0},
        {C::PageDown, Qt::Key_PageDown, 0},
        {C::PageDownExtend, shift | Qt::Key_PageDown, 0},
        {C::DeleteBack, Qt::Key_Backspace, shift | Qt::Key_Backspace},
        {C::DeleteWordLeft, ctrl | Qt::Key_Backspace, 0},
        {C::Delete, Qt::Key_Delete, 0},
        {C::DeleteWordRight, ctrl | Qt::Key_Delete, 0},
        {C::Newline, Qt::Key_Return, shift | Qt::Key_Return},
        {C::EditToggleOvertype, Qt::Key_Insert, 0},
    };
    for (const Binding& b : bindings) {
        if (QsciCommand* command = commands->find(b.command)) {
            command->setKey(b.key);
            command->setAlternateKey(b.alternateKey);
        }
    }
    // A tab the user types is a character, never Scintilla's indentation of the line.
    sci(SCI_SETTABINDENTS, 0);
    sci(SCI_SETBACKSPACEUNINDENTS, 0);
}

// What Scintilla keeps per document rather than per view, set again on every new document.
void ScintillaTextBox::configureDocument() {
    QsciScintilla::setUtf8(true);
    setEolMode(EolWindows);
    // The program keeps its own undo history; the control's would only cost memory.
    sci(SCI_SETUNDOCOLLECTION, 0);
    updateTabWidth();
}

// --- positions ---

long ScintillaTextBox::byteLength() const {
    return sci(SCI_GETLENGTH);
}

Utf16Checkpoints::ByteReader ScintillaTextBox::textReader() const {
    // The checkpoints ask only for bytes inside the text.
    return [this](qsizetype from, qsizetype to) {
        if (to <= from)
            return QByteArrayView();
        const auto* bytes = reinterpret_cast<const char*>(
            sci(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), long(to - from)));
        return QByteArrayView(bytes, to - from);
    };
}

// The UTF-16 checkpoints are kept only while the text holds other than ASCII (where a byte is a
// code unit). They are counted from the text when a position first needs them, and follow
// each edit from then on; an insertion Scintilla has made is taken in before the next lookup.
void ScintillaTextBox::freshIndex() const {
    if (asciiOnly_)
        return;
    if (!checkpointsValid_) {
        checkpoints_.reset(byteLength(), textReader());
        checkpointsValid_ = true;
        checkpointInsertionOpen_ = false; // the count saw it
    } else if (checkpointInsertionOpen_) {
        checkpointInsertionOpen_ = false;
        checkpoints_.inserted(openInsertionByte_, openInsertionBytes_, textReader());
    }
}

void ScintillaTextBox::dropIndex() {
    checkpoints_.reset(0, textReader());
    checkpointsValid_ = false;
    checkpointInsertionOpen_ = false;
}

qsizetype ScintillaTextBox::unitsBeforeLine(long line) const {
    if (line <= 0)
        return 0;
    if (line >= sci(SCI_GETLINECOUNT))
        return length();
    const long start = sci(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    return asciiOnly_ ? start : unitPosition(start);
}

long ScintillaTextBox::lineOfUnit(qsizetype unit) const {
    if (asciiOnly_)
        return sci(SCI_LINEFROMPOSITION, static_cast<unsigned long>(unit));
    if (unit <= 0)
        return 0;
    return sci(SCI_LINEFROMPOSITION,
               static_cast<unsigned long>(bytePosition(unit, Snap::Backward, false)));
}

qsizetype ScintillaTextBox::length() const {
    if (asciiOnly_)
        return byteLength();
    freshIndex();
    return checkpoints_.units();
}

qsizetype ScintillaTextBox::unitPosition(long bytePosition) const {
    if (asciiOnly_ || bytePosition <= 0)
        return std::max(0L, bytePosition);
    freshIndex();
    return checkpoints_.unitsBefore(bytePosition, textReader());
}

long ScintillaTextBox::bytePosition(qsizetype position, Snap snap, bool crLfToo) const {
    position = std::clamp<qsizetype>(position, 0, position > 0 ? length() : 0);
    // The walk starts a few code units before the position (in ASCII one byte, which shows
    // whether the position falls inside a CR LF pair).
    Utf16Checkpoints::Point start{std::max<qsizetype>(position - 1, 0),
                                  std::max<qsizetype>(position - 1, 0)};
    if (!asciiOnly_) {
        freshIndex();
        start = checkpoints_.startBefore(position, textReader());
    }
    const qsizetype offset = position - start.units;
    if (offset == 0)
        return long(start.byte);
    // A UTF-16 code unit takes at most three bytes; one more byte shows a CR LF pair.
    const qsizetype span = std::min<qsizetype>(byteLength() - start.byte, 3 * offset + 1);
    return long(start.byte + textrules::utf8OffsetOfUnits(utf8Range(start.byte, start.byte + span),
                                                          offset, snap, crLfToo));
}

QByteArray ScintillaTextBox::bytesRange(long start, long end) const {
    if (end <= start)
        return {};
    QByteArray bytes(end - start + 1, Qt::Uninitialized); // Scintilla adds a terminator
    SendScintilla(SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.chop(1);
    return bytes;
}

// --- text ---

QByteArray ScintillaTextBox::utf8() const {
    const long size = byteLength();
    QByteArray bytes(size + 1, Qt::Uninitialized);
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(size + 1),
                  static_cast<void*>(bytes.data()));
    bytes.chop(1);
    return bytes;
}

QString ScintillaTextBox::text() const {
    return stringRange(0, byteLength());
}

QString ScintillaTextBox::stringRange(long start, long end) const {
    if (end <= start)
        return {};
    // Decoded straight from Scintilla's buffer: a large text is not copied twice.
    const auto* bytes = reinterpret_cast<const char*>(
        sci(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return QString::fromUtf8(bytes, end - start);
}

QString ScintillaTextBox::textRange(qsizetype start, qsizetype length) const {
    const qsizetype total = this->length();
    start = std::clamp<qsizetype>(start, 0, total);
    length = std::clamp<qsizetype>(length, 0, total - start);
    if (length == 0)
        return {};
    // Whole characters are read and the half of a split pair is cut off afterwards.
    const long first = bytePosition(start, Snap::Backward, false);
    const long last = bytePosition(start + length, Snap::Forward, false);
    return stringRange(first, last).mid(start - unitPosition(first), length);
}

void ScintillaTextBox::replaceWholeText(const char* bytes, qsizetype size) {
    sci(SCI_CLEARALL);
    if (size > 0)
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(size),
                      static_cast<void*>(const_cast<char*>(bytes)));
}

void ScintillaTextBox::setText(const QString& text) {
    EditScope scope(*this);
    const QByteArray bytes = text.toUtf8();
    replaceWholeText(bytes.constData(), bytes.size());
    readOpenInsertion();
    if (pending_.isEmpty()) // an empty text set to empty still reports its change
        pending_.add(TextChange{});
}

void ScintillaTextBox::beginLoad() {
    // Nothing is reported piecemeal: the load is one change, and its texts are not copied.
    notificationsOff_ = true;
    sci(SCI_SETMODEVENTMASK, 0);
    // Building the UTF-16 index once after the load is cheaper than keeping it up meanwhile.
    dropIndex();
}

void ScintillaTextBox::endLoad(bool ascii) {
    asciiOnly_ = ascii;
    // The first screen needs no index (the caret is on the first line): it is built once the
    // loaded text is drawn.
    indexAfterPaint_ = !ascii;
    sci(SCI_SETMODEVENTMASK, ChangeNotifications);
    notificationsOff_ = false;
    steadyCaretOnHugeLines();
    TextChange change;
    change.loaded = true;
    pending_.add(change);
}

void ScintillaTextBox::setUtf8(const QByteArray& utf8) {
    EditScope scope(*this);
    beginLoad();
    if (textrules::isValidUtf8(utf8)) {
        replaceWholeText(utf8.constData(), utf8.size());
    } else {
        const QByteArray cleaned = QString::fromUtf8(utf8).toUtf8();
        replaceWholeText(cleaned.constData(), cleaned.size());
    }
    endLoad(textrules::isAscii(utf8));
}

// Scintilla's document loader interface, declared as the library declares it (its header is
// not installed with QScintilla): in the global namespace, with these three functions in this
// order, so that the object SCI_CREATELOADER returns really is one of this type. A document no
// view looks at while it fills, its buffer allocated once. Not in an anonymous namespace: the
// compiler would then know every class deriving from it, find none, and turn the calls into
// calls of the pure functions.
} // namespace zentrel

class ILoader {
public:
    virtual int Release() = 0;
    virtual int AddData(const char* data, std::ptrdiff_t length) = 0; // 0 or an SC_STATUS_*
    virtual void* ConvertToDocument() = 0;
};

namespace zentrel {

void ScintillaTextBox::loadUtf8(qsizetype size,
                                const std::function<void(const Utf8Writer&)>& produce) {
    EditScope scope(*this);
    AddressSpaceReserve reserve;
    // One byte more than the text: a buffer filled to the last byte is grown (copied) by the
    // last piece, which would double the peak of the load.
    auto* loader = reinterpret_cast<ILoader*>(
        sci(SCI_CREATELOADER, static_cast<unsigned long>(size + 1), SC_DOCUMENTOPTION_STYLES_NONE));
    if (!loader)
        throw std::bad_alloc();
    int status = 0;
    bool ascii = true;
    try {
        produce([&](QByteArrayView piece) {
            ascii = ascii && textrules::isAscii(piece);
            if (status == 0 && !piece.isEmpty())
                status = loader->AddData(piece.data(), piece.size());
        });
    } catch (...) {
        loader->Release(); // the producer gave up: the text stays as it was
        throw;
    }
    if (status != 0) {
        // The text stays as it was rather than a part of the file being taken for all of it.
        loader->Release();
        throw std::bad_alloc();
    }
    beginLoad();
    const long document = reinterpret_cast<long>(loader->ConvertToDocument());
    // The view's document is held until the new one has all it needs (its line tables may not
    // fit in memory); a view that cannot take the new one goes back to it, and the new one goes.
    const long previous = sci(SCI_GETDOCPOINTER);
    sci(SCI_ADDREFDOCUMENT, 0, previous);
    try {
        sci(SCI_SETDOCPOINTER, 0, document); // the view's reference
        configureDocument();
        endLoad(ascii);
    } catch (...) {
        sci(SCI_RELEASEDOCUMENT, 0, document); // the loader's: the view's goes with the switch
        reserve.release();
        sci(SCI_SETDOCPOINTER, 0, previous);
        sci(SCI_RELEASEDOCUMENT, 0, previous);
        sci(SCI_SETMODEVENTMASK, ChangeNotifications);
        notificationsOff_ = false;
        throw;
    }
    sci(SCI_RELEASEDOCUMENT, 0, document); // the loader's
    sci(SCI_RELEASEDOCUMENT, 0, previous);
}

// --- selection ---

qsizetype ScintillaTextBox::selStart() const {
    return unitPosition(sci(SCI_GETSELECTIONSTART));
}

qsizetype ScintillaTextBox::selLength() const {
    const long start = sci(SCI_GETSELECTIONSTART);
    const long end = sci(SCI_GETSELECTIONEND);
    return end == start ? 0 : unitPosition(end) - unitPosition(start);
}

void ScintillaTextBox::selectBytes(long anchor, long caret) {
    sci(SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
}

void ScintillaTextBox::setSelStart(qsizetype position) {
    EditScope scope(*this);
    const long start = bytePosition(position, Snap::Backward);
    selectBytes(start, start);
}

void ScintillaTextBox::setSelLength(qsizetype length) {
    EditScope scope(*this);
    const qsizetype start = selStart();
    selectBytes(bytePosition(start, Snap::Backward),
                bytePosition(start + std::max<qsizetype>(length, 0), Snap::Forward));
}

QString ScintillaTextBox::selText() const {
    return stringRange(sci(SCI_GETSELECTIONSTART), sci(SCI_GETSELECTIONEND));
}

void ScintillaTextBox::setSelText(const QString& text) {
    replaceBytes(sci(SCI_GETSELECTIONSTART), sci(SCI_GETSELECTIONEND), text);
}

void ScintillaTextBox::replaceRange(qsizetype start, qsizetype length, const QString& text) {
    const qsizetype total = this->length();
    start = std::clamp<qsizetype>(start, 0, total);
    const qsizetype end = start + std::clamp<qsizetype>(length, 0, total - start);
    // CR LF pairs stay as given; only a split surrogate pair moves, outwards.
    replaceBytes(bytePosition(start, Snap::Backward, false),
                 bytePosition(end, Snap::Forward, false), text);
}

void ScintillaTextBox::replaceBytes(long start, long end, const QString& text) {
    replaceBytes(start, end, QByteArrayView(text.toUtf8()));
}

void ScintillaTextBox::replaceBytes(long start, long end, QByteArrayView bytes) {
    EditScope scope(*this);
    if (start == end && bytes.isEmpty())
        return;
    sci(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
    // Scintilla wants a pointer even for nothing to insert.
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()),
                  bytes.isEmpty() ? "" : bytes.data());
    const long caret = start + static_cast<long>(bytes.size());
    selectBytes(caret, caret);
}

qsizetype ScintillaTextBox::utf8Length() const {
    return byteLength();
}

QByteArrayView ScintillaTextBox::utf8Range(qsizetype from, qsizetype to) const {
    const long size = byteLength();
    from = std::clamp<qsizetype>(from, 0, size);
    to = std::clamp<qsizetype>(to, from, size);
    if (to == from)
        return {};
    // Scintilla moves its gap out of the range, so the bytes lie together where they are.
    const auto* bytes = reinterpret_cast<const char*>(
        sci(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), long(to - from)));
    return QByteArrayView(bytes, to - from);
}

qsizetype ScintillaTextBox::unitOfByte(qsizetype byte) const {
    return unitPosition(long(std::clamp<qsizetype>(byte, 0, byteLength())));
}

qsizetype ScintillaTextBox::byteOfUnit(qsizetype unit) const {
    return bytePosition(unit, Snap::Backward, false);
}

void ScintillaTextBox::replaceUtf8(qsizetype from, qsizetype to, QByteArrayView utf8) {
    const long size = byteLength();
    from = std::clamp<qsizetype>(from, 0, size);
    to = std::clamp<qsizetype>(to, from, size);
    replaceBytes(long(from), long(to), utf8);
}

// --- find ---

bool ScintillaTextBox::isWholeWordAt(long start, long end) const {
    const long size = byteLength();
    auto edgeAt = [&](long position) {
        const char32_t before =
            textrules::decodeUtf8Before(bytesRange(std::max(0L, position - 4), position));
        const char32_t after =
            textrules::decodeUtf8At(bytesRange(position, std::min(size, position + 4)));
        return textrules::isWordEdge(before, after);
    };
    return edgeAt(start) && edgeAt(end);
}

qsizetype ScintillaTextBox::find(const QString& what, qsizetype start, qsizetype end, int options) {
    if (what.isEmpty())
        return -1;
    const qsizetype total = length();
    if (end < 0 || end > total)
        end = total;
    // The range ends are exact code units; only a split surrogate pair moves, inwards.
    long from = bytePosition(start, Snap::Forward, false);
    const long to = bytePosition(end, Snap::Backward, false);
    const QByteArray needle = what.toUtf8();
    sci(SCI_SETSEARCHFLAGS, (options & FindMatchCase) ? SCFIND_MATCHCASE : 0);
    while (from <= to) {
        sci(SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
        const long match = SendScintilla(SCI_SEARCHINTARGET, static_cast<uintptr_t>(needle.size()),
                                         needle.constData());
        if (match < 0)
            return -1;
        const long matchEnd = sci(SCI_GETTARGETEND);
        if (!(options & FindWholeWord) || isWholeWordAt(match, matchEnd)) {
            const qsizetype position = unitPosition(match);
            if (!(options & FindNoHighlight)) {
                EditScope scope(*this);
                selectBytes(bytePosition(position, Snap::Backward),
                            bytePosition(unitPosition(matchEnd), Snap::Forward));
            }
            return position;
        }
        from = match + textrules::utf8SequenceLength(static_cast<unsigned char>(
                           sci(SCI_GETCHARAT, static_cast<unsigned long>(match))));
    }
    return -1;
}

// --- lines and view ---

int ScintillaTextBox::lineFromChar(qsizetype position) const {
    position = std::clamp<qsizetype>(position, 0, position > 0 ? length() : 0);
    return int(lineOfUnit(position));
}

int ScintillaTextBox::lineCount() const {
    return int(sci(SCI_GETLINECOUNT));
}

qsizetype ScintillaTextBox::lineIndex(int line) const {
    if (line < 0)
        line = lineFromChar(selStart());
    if (line >= lineCount())
        return -1;
    return unitsBeforeLine(line);
}

qsizetype ScintillaTextBox::lineLength(qsizetype position) const {
    const int line = lineFromChar(position < 0 ? selStart() : position);
    const auto lineNumber = static_cast<unsigned long>(line);
    const qsizetype units = unitsBeforeLine(long(lineNumber + 1)) - unitsBeforeLine(line);
    if (line + 1 == lineCount())
        return units;
    // The break is CR LF, CR or LF: one byte per code unit.
    return units -
           (sci(SCI_POSITIONFROMLINE, lineNumber + 1) - sci(SCI_GETLINEENDPOSITION, lineNumber));
}

int ScintillaTextBox::lineHeight() const {
    return int(sci(SCI_TEXTHEIGHT, 0UL));
}

int ScintillaTextBox::firstVisibleLine() const {
    return int(
        sci(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(sci(SCI_GETFIRSTVISIBLELINE))));
}

void ScintillaTextBox::lineScroll(int lines) {
    sci(SCI_LINESCROLL, 0, lines);
}

void ScintillaTextBox::setRightMargin(int twips) {
    // Any other margin wraps at the window's edge; the window decides how wide it is.
    const WrapMode mode = twips == NoWrapRightMargin ? WrapNone : WrapWord;
    if (mode == wrapMode())
        return;
    setWrapMode(mode);
    keepLayoutCacheToThePage();
}

void ScintillaTextBox::steadyCaretOnHugeLines() {
    // Each blink of the caret redraws its line, which on a line of megabytes costs Scintilla
    // a good part of a core: there the caret stays steady.
    const long line = sci(SCI_LINEFROMPOSITION, static_cast<unsigned long>(sci(SCI_GETCURRENTPOS)));
    const bool huge = sci(SCI_LINELENGTH, static_cast<unsigned long>(line)) > HugeLineBytes;
    if (huge == caretSteady_)
        return;
    caretSteady_ = huge;
    if (huge) {
        blinkPeriod_ = sci(SCI_GETCARETPERIOD);
        sci(SCI_SETCARETPERIOD, 0);
    } else {
        sci(SCI_SETCARETPERIOD, static_cast<unsigned long>(blinkPeriod_));
    }
}

void ScintillaTextBox::keepLayoutCacheToThePage() {
    // QScintilla keeps the layout of every line while wrapping (about ten times the text in
    // memory); the lines on the page are enough, the rest are wrapped when idle.
    sci(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
}

void ScintillaTextBox::setRedraw(bool on) {
    viewport()->setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

void ScintillaTextBox::refresh() {
    viewport()->repaint();
}

void ScintillaTextBox::setFont(const TextFont& font) {
    font_ = font;
    const QByteArray name = font.name.toUtf8();
    SendScintilla(SCI_STYLESETFONT, static_cast<unsigned long>(STYLE_DEFAULT), name.constData());
    sci(SCI_STYLESETSIZE, STYLE_DEFAULT, font.size > 0 ? font.size : 10);
    sci(SCI_STYLESETBOLD, STYLE_DEFAULT, font.bold);
    sci(SCI_STYLESETITALIC, STYLE_DEFAULT, font.italic);
    sci(SCI_STYLECLEARALL);
    updateTabWidth();
}

TextFont ScintillaTextBox::font() const {
    return font_;
}

void ScintillaTextBox::setTabStopPixels(int pixels) {
    tabStopPixels_ = pixels;
    updateTabWidth();
}

void ScintillaTextBox::updateTabWidth() {
    if (tabStopPixels_ <= 0)
        return;
    const long spaceWidth =
        SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_DEFAULT), " ");
    const long columns = spaceWidth > 0 ? std::lround(double(tabStopPixels_) / spaceWidth) : 8;
    sci(SCI_SETTABWIDTH, static_cast<unsigned long>(std::max(1L, columns)));
}

void ScintillaTextBox::setDragEnabled(bool on) {
    dragEnabled_ = on;
}

// --- change delivery ---

void ScintillaTextBox::onModified(int position, int type, int length) {
    if (notificationsOff_)
        return;
    readOpenInsertion();
    if (type & SC_MOD_BEFOREDELETE) {
        const qsizetype start = unitPosition(position);
        if (length >= LargeChangeUnits) {
            // Kept as bytes: a large removal is never decoded into a QString.
            const QByteArrayView bytes = utf8Range(position, position + length);
            pending_.addLargeRemoval(start, QByteArray(bytes.data(), bytes.size()),
                                     unitPosition(position + length) - start);
        } else {
            pending_.addRemoval(start, stringRange(position, position + length));
        }
        if (!asciiOnly_) {
            freshIndex();
            checkpoints_.removing(position, position + length, textReader());
        }
    } else if (type & SC_MOD_BEFOREINSERT) {
        insertionOpen_ = true;
        openInsertionUnits_ = unitPosition(position);
        openInsertionByte_ = position;
        openInsertionBytes_ = length;
        // Taken in by the next lookup, once Scintilla has put the bytes in.
        checkpointInsertionOpen_ = checkpointsValid_ && !asciiOnly_;
    }
    queueDelivery();
}

void ScintillaTextBox::readOpenInsertion() {
    if (!insertionOpen_)
        return;
    insertionOpen_ = false;
    const long end = openInsertionByte_ + openInsertionBytes_;
    if (asciiOnly_ && !textrules::isAscii(utf8Range(openInsertionByte_, end))) {
        asciiOnly_ = false; // positions count code units from now on, through the index
    }
    if (openInsertionBytes_ >= LargeChangeUnits)
        pending_.addLargeInsertion(openInsertionUnits_, unitPosition(end) - openInsertionUnits_);
    else
        pending_.addInsertion(openInsertionUnits_, stringRange(openInsertionByte_, end));
}

void ScintillaTextBox::queueDelivery() {
    // Edits made outside our own calls and handlers (Scintilla's timers, drag and drop inside
    // the library) still reach the program, one event-loop turn later.
    if (editDepth_ > 0 || deliveryQueued_)
        return;
    deliveryQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            deliveryQueued_ = false;
            if (editDepth_ == 0)
                deliverPending();
        },
        Qt::QueuedConnection);
}

void ScintillaTextBox::deliverPending() {
    readOpenInsertion();
    for (const TextChange& change : pending_.take()) {
        if (QAccessible::isActive() && !change.loaded && !change.large) {
            QAccessibleTextUpdateEvent update(this, int(change.position), change.removed,
                                              change.inserted);
            QAccessible::updateAccessibility(&update);
        }
        if (events_)
            events_->onChange(change);
    }
    reportSelectionIfChanged();
}

void ScintillaTextBox::reportSelectionIfChanged() {
    const qsizetype start = selStart();
    const qsizetype length = selLength();
    if (start == reportedSelStart_ && length == reportedSelLength_)
        return;
    reportedSelStart_ = start;
    reportedSelLength_ = length;
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent cursor(this, int(unitPosition(sci(SCI_GETCURRENTPOS))));
        QAccessible::updateAccessibility(&cursor);
    }
    if (events_)
        events_->onSelChange();
}

// --- keys ---

void ScintillaTextBox::paste() {
    EditScope scope(*this);
    QsciScintilla::paste();
}

} // namespace zentrel
