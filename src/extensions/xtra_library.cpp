// Loading an XTra's library and making its one call.
#include "extensions/xtra_library.h"

#include <zentrel_xtra.h>

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace zentrel {
namespace {

// dlerror hands out a message once and clears it, so this is called a single time per failure; a
// second call would give "unknown error".
QString lastDlError() {
    const char* text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown error");
}

// Unloads the library on every way out.
class LoadedLibrary {
public:
    // RTLD_NOW resolves the library's symbols while loading, so a missing function shows up as a
    // load error and not in the middle of fMain. RTLD_LOCAL keeps its symbols away from libraries
    // loaded later.
    explicit LoadedLibrary(const QByteArray& path)
        : handle_(dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedLibrary() {
        if (handle_)
            dlclose(handle_);
    }
    // A copy would close the same handle twice.
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    void* handle() const { return handle_; }

private:
    void* handle_;
};

} // namespace

XtraCallResult callXtra(const QString& folder, const XtraInfo& info,
                        const ZentrelAutomation& automation, XtraCallArguments& arguments) {
    XtraCallResult result;
    if (!info.error.isEmpty()) {
        result.error = info.fileName + QStringLiteral(": ") + info.error;
        return result;
    }
    // Only a file of the xtra folder itself, by its full path (never the library search path).
    const QString path = QDir(folder).absoluteFilePath(info.fileName);
    // absoluteFilePath leaves an absolute name as it is and keeps "../" in a relative one, so a
    // name with a slash could lead out of the folder.
    if (info.fileName.contains(QLatin1Char('/')) || !QFileInfo(path).isFile()) {
        result.error = info.fileName + QStringLiteral(": the file is not in the xtra folder.");
        return result;
    }
    // Clears any message left by an earlier call, so that lastDlError reports this load. The same
    // is done before dlsym.
    dlerror();
    // Must outlive the object and the text it returns, as their code and data may lie in the
    // library. It is unloaded when the function returns, after the text is copied and the object
    // released.
    const LoadedLibrary library(QFile::encodeName(path));
    if (!library.handle()) {
        result.error = lastDlError();
        return result;
    }
    dlerror();
    void* symbol = dlsym(library.handle(), ZENTREL_XTRA_CREATE_SYMBOL);
    if (!symbol) {
        result.error = info.fileName + QStringLiteral(": no creation call \"") +
                       QLatin1String(ZENTREL_XTRA_CREATE_SYMBOL) + QStringLiteral("\" (") +
                       lastDlError() + QLatin1Char(')');
        return result;
    }
    const auto create = reinterpret_cast<ZentrelXtraCreateFunction>(symbol);
    const QByteArray className = info.className().toUtf8();
    // The object has no guard like the library's, so each return from here on has to release it
    // explicitly.
    ZentrelXtraObject* object = create(className.constData(), &automation);
    if (!object) {
        result.error = info.fileName + QStringLiteral(": the class \"") + info.className() +
                       QStringLiteral("\" could not be created.");
        return result;
    }
    if (object->abiVersion != ZENTREL_XTRA_ABI_VERSION || !object->fMain) {
        result.error = info.fileName + QStringLiteral(": built for another version of the editor.");
        if (object->release)
            object->release(object);
        return result;
    }
    // fMain gets the addresses of local copies, so what the XTra writes there is dropped. Only
    // selStart and selLength, passed directly, and actionFlags, copied back below, reach the
    // caller. A failure before the call leaves `arguments` unchanged.
    qint32 commandIndex = arguments.commandIndex;
    const char* filePath = arguments.filePath.constData();
    qint16 lineEnds = arguments.lineEnds;
    qint16 modified = arguments.modified ? -1 : 0;
    const char* text = arguments.text.constData();
    qint16 indentAmount = arguments.indentAmount;
    qint16 indentChar = arguments.indentChar;
    qint32 reserved[5] = {0, 0, 0, 0, 0};
    qint32 actionFlags = 0;
    char* returned = object->fMain(object, &commandIndex, &filePath, &lineEnds, &modified, &text,
                                   &arguments.selStart, &arguments.selLength, &indentAmount,
                                   &indentChar, &reserved[0], &reserved[1], &reserved[2],
                                   &reserved[3], &reserved[4], &actionFlags);
    // The text is copied up to its first NUL before the XTra frees it. A null return is no error:
    // the result text just stays empty.
    if (returned) {
        result.text = QByteArray(returned);
        if (object->freeText)
            object->freeText(returned);
    }
    arguments.actionFlags = actionFlags;
    if (object->release)
        object->release(object);
    return result;
}

} // namespace zentrel
