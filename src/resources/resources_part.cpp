// The resources pane's part.
#include "resources/resources_part.h"

#include "commands/command_record.h"
#include "documents/document_files.h"
#include "resources/resource_documents.h"
#include "settings/settings_store.h"

namespace zentrel {

// c_ is declared first in the class and so is filled before the three core objects, which read
// from it because `context` has already been moved from.
ResourcesPart::ResourcesPart(ResourcesPartContext context)
    : c_(std::move(context)),
      libraries_({c_.programFolder, c_.prompts, c_.options.sound, c_.strings}),
      projects_({c_.programFolder + QStringLiteral("/system"), c_.prompts, c_.documents,
                 c_.options.sound, c_.strings}),
      files_({c_.prompts, c_.options.sound, c_.strings}) {
    // The subscription is the last member declared, so it is destroyed before the libraries and
    // the number that the lambda uses.
    librariesChanged_ = libraries_.changed.subscribe([this] {
        if (libraries_.selectedPosition() >= 0)
            libsNum_ = libraries_.selectedPosition();
    });
}

// Looked up through the options at each call, so a changed code page applies to the next
// operation. The pointer must be set by then.
const CodePage& ResourcesPart::ansi() const {
    return *c_.options.ansiCodePage;
}

void ResourcesPart::readSettings() {
    libsNum_ = c_.settings.get(keys::ViewLibsNum);
}

void ResourcesPart::writeSettings() {
    c_.settings.set(keys::ViewLibsNum, libsNum_);
}

void ResourcesPart::showLibraries() {
    libraries_.show(libsNum_, ansi());
}

void ResourcesPart::selectLibrary(int position) {
    libraries_.selectLibrary(position, ansi());
}

void ResourcesPart::reloadLibraries() {
    libraries_.reload(ansi());
}

bool ResourcesPart::insertEntry(int row) {
    // The row is checked before a document is asked for, as a wrong row would otherwise leave a
    // new empty document behind.
    if (row < 0 || row >= libraries_.entryNames().size())
        return false;
    RichTextBox* box = c_.documents.activeOrNewDocument();
    if (!box)
        return false;
    const bool inserted = libraries_.insertEntry(row, *box, ansi());
    c_.documents.focusActiveDocument();
    return inserted;
}

bool ResourcesPart::copyEntry(int row) {
    return libraries_.copyEntry(row, c_.clipboard, ansi());
}

void ResourcesPart::listProjects() {
    projects_.listProjects(ansi());
}

bool ResourcesPart::insertProjectFile(int row) {
    return projects_.insertFileAt(row);
}

void ResourcesPart::setFileTypes() {
    files_.setFileTypes(c_.options.filters.join(QLatin1Char('|')));
}

// An empty path or a zero from openFile counts as not opened.
bool ResourcesPart::openListedFile(int row) {
    const QString path = files_.pathAt(row);
    return !path.isEmpty() && c_.documents.openFile(path) != 0;
}

bool ResourcesPart::insertListedFile(int row, bool byKeys) {
    const QString path = files_.pathAt(row);
    if (path.isEmpty())
        return false;
    if (c_.documents.macroRecording()) {
        if (!byKeys)
            return false;
        // Recorded as Insert File is, without becoming the command Repeat performs.
        LastCommand::Keep keep(c_.lastCommand);
        CommandRecord record;
        record.kind = command_kind::InsertFile;
        record.set(1, path);
        c_.lastCommand.set(record);
        // Has to run inside this block, while the insert-file record is the last command. `keep`
        // ends with the block, before the file is inserted, so the insertion runs with the earlier
        // record back in place.
        if (recordCommand)
            recordCommand();
    }
    // Comes after the recording, so the macro step stays recorded even when this insertion fails.
    return c_.documents.insertFile(path);
}

} // namespace zentrel
