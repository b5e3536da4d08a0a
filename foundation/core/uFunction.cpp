/*
 * Binds two shared libraries at run time, forwards calls to their entry points, draws numbers from
 * the record counters, shows help pages and reads the program version. The bound libraries and
 * their entry addresses live in one process-wide Binding, which funcDllLoad(1) fills and
 * funcDllFree(1) empties. Outside that span the forwarding functions answer false or an empty text
 * instead of calling anything. The counter routines work on the database directly, and
 * funcDllReCount chooses between them and the library.
 */
#include "foundation/core/uFunction.h"

#include "foundation/core/Presenter.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "outside/noticelib/noticelib.h"
#include "platform/core/cp932.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/core/profile.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <exception>
#include <limits>
#include <functional>
#include <optional>

namespace wd {

namespace {

// Addresses inside corelib, good only while that library stays loaded. Null means not bound, so
// each caller tests its entry before the call.
struct CorelibEntries {
    SysdefReadFn sysdefRead = nullptr;
    SysdefWriteFn sysdefWrite = nullptr;
    GlobalReadFn globalRead = nullptr;
    ReCountFn reCount = nullptr;
    ReCountFolderFn reCountFolder = nullptr;
    IsleapFn isleap = nullptr;
    FontKindTextFn fontKindText = nullptr;
    FontKindHandleFn fontKindHandle = nullptr;

    // All eight entries or nothing: bindCorelib refuses a library that lacks even one.
    bool complete() const
    {
        return sysdefRead && sysdefWrite && globalRead && reCount && reCountFolder && isleap && fontKindText
               && fontKindHandle;
    }
};

// Owns both libraries together with the addresses taken from them. The addresses must be cleared
// whenever the library they came from is released.
struct Binding {
    std::optional<DynLib> corelib;
    std::optional<DynLib> noticelib;
    CorelibEntries entries;
    funcDllMsgDlg_fn msgDlg = nullptr;  // bound to prove the library is whole; the foundation shows boxes itself
};

// Created at the first call and kept for the rest of the process, so every function here sees the
// same libraries.
Binding& binding()
{
    static Binding b;
    return b;
}

void reportLoadFailure()
{
    funcMsgDlg(libraryLoadFailureMessage(QStringLiteral("funcDllLoad[1]")), MsgKind::Error);
}

// Collects the library and its entries in locals and hands them to b only when the set is whole. A
// failure is reported and leaves b as it was, so a later funcDllLoad can try again.
bool bindCorelib(Binding& b)
{
    DynLib lib{QStringLiteral("corelib")};
    CorelibEntries e;
    if (lib.isLoaded()) {
        e.sysdefRead = lib.function<SysdefReadFn>("funcDllSysdefRead");
        e.sysdefWrite = lib.function<SysdefWriteFn>("funcDllSysdefWrite");
        e.globalRead = lib.function<GlobalReadFn>("funcDllGlobalRead");
        e.reCount = lib.function<ReCountFn>("funcDllReCount");
        e.reCountFolder = lib.function<ReCountFolderFn>("funcDllReCountFolder");
        e.isleap = lib.function<IsleapFn>("funcDllIsleap");
        e.fontKindText = lib.function<FontKindTextFn>("funcDllFontKindText");
        e.fontKindHandle = lib.function<FontKindHandleFn>("funcDllFontKindHandle");
    }
    if (!lib.isLoaded() || !e.complete()) {
        reportLoadFailure();
        return false;
    }
    // The library moves into b so that it outlives this function. Left in the local it would go at
    // the return, and the addresses stored below would point to nothing.
    b.corelib.emplace(std::move(lib));
    b.entries = e;
    return true;
}

bool bindNoticelib(Binding& b)
{
    DynLib lib{QStringLiteral("noticelib")};
    const auto msgDlg = lib.isLoaded() ? lib.function<funcDllMsgDlg_fn>("funcDllMsgDlg") : nullptr;
    if (!msgDlg) {
        reportLoadFailure();
        return false;
    }
    b.noticelib.emplace(std::move(lib));
    b.msgDlg = msgDlg;
    return true;
}

// The platform's own error box, not funcMsgDlg: the message library may be
// the one that failed.
void reportFreeFailure()
{
    const QString text = QStringLiteral("メモリーの解放ができません。");
    if (presenter().messageBox)
        presenter().messageBox(text, MsgKind::Error);
    else
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

// Nothing held counts as success. The optional is emptied even when the release fails, so the next
// funcDllLoad binds afresh instead of taking the library for loaded.
bool freeLibrary(std::optional<DynLib>& lib)
{
    if (!lib)
        return true;
    const bool ok = lib->free();
    lib.reset();
    if (!ok)
        reportFreeFailure();
    return ok;
}

}  // namespace

// Modes other than 1 do nothing and succeed. Each library is tried on its own: when one fails the
// other is still bound, and a repeated call tries only what is absent.
bool funcDllLoad(int mode)
{
    if (mode != 1)
        return true;
    Binding& b = binding();
    bool result = true;
    if (!b.corelib && !bindCorelib(b))
        result = false;
    if (!b.noticelib && !bindNoticelib(b))
        result = false;
    return result;
}

bool funcDllFree(int mode)
{
    if (mode != 1)
        return true;
    Binding& b = binding();
    // The addresses go before the libraries, so that no forwarding function can call into one
    // already unloaded.
    b.entries = CorelibEntries{};
    b.msgDlg = nullptr;
    bool result = freeLibrary(b.corelib);
    // Called whatever the first release gave: a failure with corelib must not keep noticelib
    // loaded.
    if (!freeLibrary(b.noticelib))
        result = false;
    return result;
}

// Speaks for corelib alone; noticelib may have failed to bind while this is true.
bool isCorelibBound()
{
    return binding().entries.complete();
}

// False either when corelib is not bound, in which case rec is untouched, or when the library
// itself answers false.
bool funcDllSysdefRead(TSystemDef& rec)
{
    const auto fn = binding().entries.sysdefRead;
    return fn && fn(&rec);
}

bool funcDllSysdefWrite(TSystemDef& rec)
{
    const auto fn = binding().entries.sysdefWrite;
    return fn && fn(&rec);
}

bool funcDllGlobalRead(TKaisyaDef& rec, const QString& dataPas)
{
    const auto fn = binding().entries.globalRead;
    // A folder crosses as the system names it (a native path may hold any
    // name the file system takes), behind the new-company marker in CP932
    // when it has one.
    const QByteArray text = dataPas.startsWith(kNewCompanyMarker)
        ? cp932::encode(kNewCompanyMarker) + QFile::encodeName(dataPas.mid(kNewCompanyMarker.size()))
        : QFile::encodeName(dataPas);
    // text is a named local because the library receives only a pointer into it, which must hold
    // until the call returns.
    return fn && fn(&rec, text.constData());
}

// Draws the next number of counter name. When this process has a transaction running on the folder
// corelib counts in, the draw is made here so that it belongs to that transaction and is undone
// with it; otherwise corelib draws.
bool funcDllReCount(const QString& name, int& newNo)
{
    const CorelibEntries& e = binding().entries;
    if (!e.reCount || !e.reCountFolder)
        return false;
    std::int32_t n = newNo;
    const char* folderText = e.reCountFolder();
    // A null or empty folder text gives an empty folder, which skips the test below and goes
    // straight to corelib.
    const QString folder = folderText && *folderText ? paths::resolve(cp932::decode(QByteArray(folderText))) : QString();
    bool ok = false;
    bool drawnHere = false;
    if (!folder.isEmpty() && db::isFolderOpen(folder)) {
        try {
            const db::Database d(folder);
            if (d.inTransaction()) {
                ok = funcReCountDraw(d, name, n);
                // Set even when the draw failed: its error has been told already, and asking
                // corelib as well would be a second draw.
                drawnHere = true;
            }
        } catch (const db::DbError&) {
            // Not open here after all: corelib draws it.
        }
    }
    if (!drawnHere)
        ok = e.reCount(cp932::encode(name).constData(), &n);
    // n started as the caller's value, so a draw that failed before setting it hands the same
    // value back.
    newNo = n;
    return ok;
}

QString funcDllReCountFolder()
{
    const auto fn = binding().entries.reCountFolder;
    const char* text = fn ? fn() : nullptr;
    return text ? cp932::decode(QByteArray(text)) : QString();
}

bool funcDllIsleap(int year)
{
    const auto fn = binding().entries.isleap;
    return fn && fn(year);
}

QString funcFontKindText(const TSystemDef& rec)
{
    const auto fn = binding().entries.fontKindText;
    if (!fn)
        return QString();
    const char* text = fn(rec.FontKind);
    return text ? cp932::decode(QByteArray(text)) : QString();
}

// True means that corelib was asked. Whatever number it gives for the face is stored in rec
// unchecked.
bool procFontKindSet(TSystemDef& rec, const QString& face)
{
    const auto fn = binding().entries.fontKindHandle;
    if (!fn)
        return false;
    rec.FontKind = fn(cp932::encode(face).constData());
    return true;
}

// ---------------------------------------------------------------------------
// Record counters

namespace {

const QString kCounterCaption = QStringLiteral("レコードカウントＤＬＬ");

void reportCounter(const std::exception& e, const QString& routine)
{
    if (const auto* dbe = dynamic_cast<const db::DbError*>(&e))
        procDBEngineError(*dbe, kCounterCaption, routine);
    else
        procDatabaseError(QString::fromLocal8Bit(e.what()), kCounterCaption, routine);
}

}  // namespace

// The names are also the field names in mReCount.db. Both block routines refuse a name not listed
// here, compared with case, before they touch the table.
const QStringList& recordCounterNames()
{
    static const QStringList names = {
        QStringLiteral("OPHST"),      QStringLiteral("OPTOR"),     QStringLiteral("KINYUU"),
        QStringLiteral("KSITEN"),     QStringLiteral("TESUU"),     QStringLiteral("SICHOU"),
        QStringLiteral("FURIBK"),     QStringLiteral("SIME"),      QStringLiteral("KOMOKU"),
        QStringLiteral("KOTEITANKA"), QStringLiteral("KEITAN"),    QStringLiteral("KEIOBJ"),
        QStringLiteral("MEIDESIGN"),  QStringLiteral("BUMON"),     QStringLiteral("POST"),
        QStringLiteral("SYAIN"),      QStringLiteral("FAMILY"),    QStringLiteral("MEISAI"),
        QStringLiteral("SYAHO"),      QStringLiteral("BMEISAI"),
    };
    return names;
}

bool funcReCountDraw(const db::Database& database, const QString& name, std::int32_t& newNo)
{
    return funcReCountDrawBlock(database, name, 1, newNo);
}

namespace {

// -1 is what a failed read gave; such a counter is never advanced, nor one
// that would pass the largest number. release gives the lock back before a
// message waits.
bool counterAdvances(std::int32_t value, int count, const QString& name, const std::function<void()>& release)
{
    // Fails without a message of its own, unlike the upper limit below.
    if (value == -1) {
        release();
        return false;
    }
    // The limit is lowered by count rather than value raised, since the sum could overflow. With
    // count 1, 2147483646 still advances to 2147483647, which is then refused.
    if (value > std::numeric_limits<std::int32_t>::max() - count) {
        release();
        procDatabaseError(QStringLiteral("カウンタ %1 は上限に達しています。").arg(name), kCounterCaption,
                          QStringLiteral("funcWriteRecCount"));
        return false;
    }
    return true;
}

}  // namespace

// Reserves count consecutive numbers. The field holds the last number given: from 41 with count 3
// it becomes 44, firstNo is 42, and the caller owns 42 to 44.
bool funcReCountDrawBlock(const db::Database& database, const QString& name, int count, std::int32_t& firstNo)
{
    // A block of none succeeds and leaves firstNo alone; a negative count fails.
    if (count < 1)
        return count == 0;
    if (!recordCounterNames().contains(name, Qt::CaseSensitive)) {
        procErrorMsg(QStringLiteral("指定の項目が見つからない。,このエラーはデバック用です。"));
        return false;
    }
    // The write lock is taken before the read, so that nobody draws the same
    // value in between. Every message waits until the lock is given back.
    std::optional<db::Transaction> tx;
    // Declared after tx, so that on every way out the table is destroyed before the transaction it
    // was opened in.
    std::optional<db::Table> table;
    // Swallows errors of its own so that the one that led here is the one reported. When the
    // transaction is the caller's, tx is empty and only the table is closed.
    auto release = [&] {
        try {
            table.reset();
            tx.reset();
        } catch (...) {
        }
    };
    std::int32_t value = 0;
    try {
        // A transaction already running is joined, not nested. The new count then becomes final
        // only with the caller's commit.
        if (!database.inTransaction())
            tx.emplace(database);
        table.emplace(database, QStringLiteral("mReCount.db"));
        table->first();
        value = std::int32_t(table->field(name).asInteger());
    } catch (const std::exception& e) {
        release();
        reportCounter(e, QStringLiteral("funcReadRecCount"));
        return false;
    }
    if (!counterAdvances(value, count, name, release))
        return false;
    try {
        table->edit();
        table->field(name).setAsInteger(value + count);
        table->post();
        table.reset();
        if (tx)
            tx->commit();
    } catch (const std::exception& e) {
        release();
        reportCounter(e, QStringLiteral("funcWriteRecCount"));
        return false;
    }
    // Set only once the new count is stored, so a failed draw never hands out a number.
    firstNo = value + 1;
    return true;
}

// The same draw through a counter table the caller keeps open, which saves opening it for every
// number. It needs a running transaction and a table of the same database; otherwise the routine
// above does the work.
bool funcReCountDrawBlock(const db::Database& database, db::Table& counters, const QString& name, int count,
                          std::int32_t& firstNo)
{
    // One connection serves a folder: the same connection is the same file,
    // without forming both paths on every draw.
    if (!counters.isOpen() || !database.inTransaction()
        || (counters.database().connection() != database.connection()
            && counters.database().filePath() != database.filePath()))
        return funcReCountDrawBlock(database, name, count, firstNo);
    if (count < 1)
        return count == 0;
    if (!recordCounterNames().contains(name, Qt::CaseSensitive)) {
        procErrorMsg(QStringLiteral("指定の項目が見つからない。,このエラーはデバック用です。"));
        return false;
    }
    // Drops a half-made edit, because the table stays open in the caller's hands and is used for
    // the next draw.
    const auto giveUp = [&counters] {
        try {
            counters.cancel();
        } catch (...) {
        }
    };
    std::int32_t value = 0;
    try {
        // The cursor stands on the row it drew from last while nothing else
        // can have changed it.
        if (!counters.standsUnchanged())
            counters.first();
        value = std::int32_t(counters.field(name).asInteger());
    } catch (const std::exception& e) {
        giveUp();
        reportCounter(e, QStringLiteral("funcReadRecCount"));
        return false;
    }
    // Nothing to release here: the table and the transaction are the caller's, and no edit has
    // begun.
    if (!counterAdvances(value, count, name, [] {}))
        return false;
    try {
        counters.edit();
        counters.field(name).setAsInteger(value + count);
        counters.post();
    } catch (const std::exception& e) {
        giveUp();
        reportCounter(e, QStringLiteral("funcWriteRecCount"));
        return false;
    }
    firstNo = value + 1;
    return true;
}

// ---------------------------------------------------------------------------
// Help

namespace {

// Only the last suffix is dropped, and the folder part is ignored: "C:\x\Book.v2.chm" gives the
// folder \Holdra\Kelton\Book.v2.
QString helpBookFolder(const QString& helpFile)
{
    const QString base = QFileInfo(QString(helpFile).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
    if (base.isEmpty())
        return QString();
    return paths::resolve(paths::join(QStringLiteral("\\Holdra\\Kelton"), base));
}

}  // namespace

QString funcHelpTopicPath(const QString& helpFile, const QString& topic)
{
    const QString book = helpBookFolder(helpFile);
    if (book.isEmpty() || !QFileInfo(book).isDir())
        return QString();
    // The topic is a path inside the book; one that climbs out of it is no
    // topic at all.
    QString rel = topic;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rel.isEmpty() || rel.startsWith(QLatin1Char('/')))
        return QString();
    const QString page = paths::resolve(book + QLatin1Char('/') + rel);
    const QFileInfo fi(page);
    // Tested on the resolved path, because a ".." within the topic shows its effect only after
    // joining.
    if (!fi.isFile() || !paths::isInside(page, book))
        return QString();
    return fi.absoluteFilePath();
}

// Starting and ending help need no work and succeed, as does closing when the presenter has no
// handler for it. Unknown commands give false without a message.
bool funcHtmlHelp(const QString& helpFile, int command, const QString& topic)
{
    switch (command) {
    case HH_INITIALIZE:
    case HH_UNINITIALIZE:
        return true;
    case HH_CLOSE_ALL:
        if (presenter().helpClose)
            presenter().helpClose();
        return true;
    case HH_DISPLAY_TOPIC:
        break;
    default:
        return false;
    }

    const QString page = funcHelpTopicPath(helpFile, topic);
    if (page.isEmpty()) {
        funcMsgDlg(QStringLiteral("ヘルプファイルが見つかりません。,(%1 %2)").arg(helpFile, topic), MsgKind::Error);
        return false;
    }
    // A presenter that cannot show help makes this false, although the page exists.
    return presenter().helpShow && presenter().helpShow(page);
}

void procHelpTopic(const QString& topic)
{
    funcHtmlHelp(HelpFileName, HH_DISPLAY_TOPIC, topic);
}

// ---------------------------------------------------------------------------
// Version.ini

TProgramVersion funcProgramVersionFile(const QString& nativePath)
{
    TProgramVersion v;
    const QString section = QStringLiteral("VERSION");
    const QStringList values =
        profile::readStrings(nativePath, section, {QStringLiteral("MAJOR"), QStringLiteral("MINOR"), QStringLiteral("REVISION")});
    // The texts are kept as read, even when they are not numbers; only dataVersion depends on the
    // checks below.
    v.major = values[0];
    v.minor = values[1];
    v.revision = values[2];

    bool ok1 = false, ok2 = false, ok3 = false;
    const qint64 major = v.major.toLongLong(&ok1);
    const qint64 minor = v.minor.toLongLong(&ok2);
    const qint64 revision = v.revision.toLongLong(&ok3);
    // An empty or non-numeric part leaves dataVersion at its default. The upper bounds keep the
    // sum below far within 64 bits.
    if (ok1 && ok2 && ok3 && major >= 0 && minor >= 0 && revision >= 0 && major < 100000 && minor < 100000
        && revision < 100000) {
        // Version 5, 2, 13 gives 500000 + 2000 + 13 = 502013.
        const qint64 joined = major * 100000 + minor * 1000 + revision;
        // The sum is formed in 64 bits and tested before it is narrowed: major 21475 already gives
        // 2147500000, above the largest int, and leaves the default.
        if (joined <= std::numeric_limits<int>::max())
            v.dataVersion = int(joined);
    }
    return v;
}

TProgramVersion funcProgramVersion()
{
    return funcProgramVersionFile(paths::resolve(QStringLiteral("\\Holdra\\Kelton\\InitDat\\Version.ini")));
}

}  // namespace wd
