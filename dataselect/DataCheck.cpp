/*
 * Decides whether a company folder may be used by combining two signs of use: the folder's lock
 * file and the in-use rows of its mOpInf.DB. funcDataLockCheck takes the lock state first, then
 * reads the rows, and starts over after each repair so that its answer rests on fresh state.
 * isLockedElsewhere gives the lock half alone, without a message. funcSealKeyCheck and funcMNCheck
 * read the company table instead and share decipher, which calls the numseal library. These checks
 * report database errors themselves, while readInUseRows passes them on to its caller.
 */
#include "dataselect/DataCheck.h"

#include "dataselect/DataList.h"
#include "foundation/core/uGfunc.h"
#include "outside/numseal/client/KeyMark.h"
#include "outside/numseal/numseal.h"
#include "platform/core/cp932.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/core/workstation.h"
#include "platform/db/Database.h"
#include "platform/db/FolderLock.h"
#include "platform/db/Query.h"

namespace wd::dataselect {

using namespace db;

namespace {

const QString kLockedMessage = QStringLiteral(
    "このデータは他のユーザーによって処理されているか、又は,電源ダウン等の原因により、データがロックされています。,,,"
    "誰もこのデータを処理していない状況下で、エラーが発生した場合には,給与ツールのロック解除を行ってください。");
const QString kUnlockQuestion = QStringLiteral("データがロックされています。,,データロックを解除しますか。,,");
const QString kUnlockFailed = QStringLiteral("データロックの解除ができません。");
// Follows inUseMessage when the rows are left over, and is itself followed by kStaleAsk for an
// administrator or kStaleTell for other levels.
const QString kStaleNote = QStringLiteral(",,このデータを使用していたプログラムは既に終了しています。");
const QString kStaleAsk = QStringLiteral(",使用中の記録を解除しますか。");
const QString kStaleTell = QStringLiteral(",システム管理者に使用中の記録の解除を依頼して下さい。");

// Widths of the in-use row's fields, in CP932 bytes.
constexpr int kOpCodeBytes = 4;
// Bytes, not characters: a name in double-byte characters reaches this width after 10 of them.
constexpr int kPcNameBytes = 20;

// Both sides are resolved to native paths first, so the test does not depend on how the list
// spells the folder.
bool isLocalSlot(const QString& folder)
{
    return paths::isInside(nativeFolder(folder), paths::resolve(kDbFolder));
}

// A process other than this one holds the folder's lock: it is open there
// now. Lines of this workstation's ended processes are already left out.
bool heldElsewhere(const FolderLockState& st)
{
    if (st.status != LockStatus::Held)
        return false;
    // A held lock may come without any named holder; then the flag for this process is all there
    // is to go by.
    if (st.holders.isEmpty())
        return !st.heldByThisProcess;
    for (const LockHolder& h : st.holders)
        if (!h.thisProcess)
            return true;
    return false;
}

// Deletes the rows that differ in workstation or in operator, so the caller's own row stays.
// IFNULL is needed because a comparison with NULL is never true in SQL, and a row without a PcName
// would otherwise survive the delete.
void clearForeignRows(const QString& folder, const QString& opCode)
{
    Query q(Database(nativeFolder(folder)),
            QStringLiteral("DELETE FROM mOpInf WHERE IFNULL(PcName, '') <> IFNULL(:Pc, '') "
                           "OR IFNULL(OpCode, '') <> IFNULL(:Op, '')"));
    q.bind(QStringLiteral("Pc"), cp932::leftBytes(computerName(), kPcNameBytes));
    q.bind(QStringLiteral("Op"), cp932::leftBytes(funcTrim(opCode), kOpCodeBytes));
    q.execSQL();
}

}  // namespace

QString computerName()
{
    return workstationName();
}

std::vector<InUseRow> readInUseRows(const QString& folder)
{
    std::vector<InUseRow> rows;
    if (!folderHasTable(folder, QStringLiteral("mOpInf.DB")))
        return rows;
    Query q(Database(nativeFolder(folder)), QStringLiteral("SELECT OpCode, OpName, Text, PcName FROM mOpInf"));
    for (q.open(); !q.eof(); q.next())
        rows.push_back({q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString()});
    return rows;
}

// Workstation and operator must both match. The operator code is trimmed before the cut too, so
// blanks in front of it do not use up its 4 bytes.
bool isOwnRow(const InUseRow& row, const QString& opCode)
{
    return funcTrim(row.pcName) == funcTrim(cp932::leftBytes(computerName(), kPcNameBytes))
        && funcTrim(row.opCode) == funcTrim(cp932::leftBytes(funcTrim(opCode), kOpCodeBytes));
}

QString inUseMessage(const InUseRow& row)
{
    return QStringLiteral("現在使用中のデータです。,,[") + row.pcName + QStringLiteral("]-[") + row.opCode
        + QLatin1Char(':') + row.opName + QLatin1Char(']');
}

bool funcDataLockCheck(const QString& folder, const Caller& caller)
{
    // The lock state is taken before this check opens the folder itself.
    const FolderLockState st = folderLockState(nativeFolder(folder));
    // A stale lock is settled before the rows are read. On a server folder it is refused outright;
    // in a local slot the user may have it removed.
    if (st.status == LockStatus::Stale) {
        if (!isLocalSlot(folder)) {
            funcMsgDlg(kLockedMessage, MsgKind::Error);
            return false;
        }
        if (!funcMsgDlg(kUnlockQuestion, MsgKind::Confirmation))
            return false;
        if (!removeStaleLock(nativeFolder(folder))) {
            funcMsgDlg(kUnlockFailed, MsgKind::Error);
            return false;
        }
        // Starts again rather than going on: the in-use rows have not been looked at yet, and
        // another program may have taken the folder while the question was open.
        return funcDataLockCheck(folder, caller);
    }

    std::vector<InUseRow> foreign;
    // Rows that cannot be read count as a refusal, since nobody can then tell whether the folder
    // is in use.
    try {
        for (const InUseRow& r : readInUseRows(folder))
            if (!isOwnRow(r, caller.opCode))
                foreign.push_back(r);
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcDataLockCheck"));
        return false;
    }

    const bool live = heldElsewhere(st);
    if (!foreign.empty()) {
        // The message names just the first foreign row, but clearForeignRows below removes all of
        // them at once.
        const QString message = inUseMessage(foreign.front());
        if (live) {
            funcMsgDlg(message, MsgKind::Error);
            return false;
        }
        // Nobody has the folder open, so these rows outlived the program
        // that wrote them.
        if (caller.level != kAdministratorLevel) {
            funcMsgDlg(message + kStaleNote + kStaleTell, MsgKind::Error);
            return false;
        }
        if (!funcMsgDlg(message + kStaleNote + kStaleAsk, MsgKind::Confirmation))
            return false;
        try {
            clearForeignRows(folder, caller.opCode);
        } catch (const DbError& e) {
            procDBEngineError(e, kCaption, QStringLiteral("funcDataLockCheck"));
            return false;
        }
        // The second pass finds these rows gone and normally ends with true; a row or lock that
        // appeared meanwhile is caught by it.
        return funcDataLockCheck(folder, caller);
    }
    // Reached when the lock is held elsewhere but no foreign row says by whom. That includes a
    // second program of the same operator on this workstation, whose row isOwnRow takes for the
    // caller's own.
    if (live) {
        funcMsgDlg(kLockedMessage, MsgKind::Error);
        return false;
    }
    return true;
}

QString lockedMessage()
{
    return kLockedMessage;
}

// A folder held by this process alone gives false. The in-use rows are not read, so leftover rows
// without a lock do not count here.
bool isLockedElsewhere(const QString& folder)
{
    const FolderLockState st = folderLockState(nativeFolder(folder));
    return st.status == LockStatus::Stale || heldElsewhere(st);
}

namespace {

// Deciphers a stored value under this installation's key into plain (when
// given); true when it opened. The clear text leaves no copy on the stack.
bool decipher(const DynLib& lib, const QString& stored, QString* plain = nullptr)
{
    // Without the library or its function nothing opens, and plain is left untouched.
    const auto check = lib.function<P_Check1_fn>(numseal::kCheckSymbol);
    if (!check)
        return false;
    char out[numseal::kOutputSize] = {};
    char keep[numseal::kBuffer2Size] = {};
    const QByteArray in = stored.toLatin1();
    const bool ok = check(in.constData(), numseal::kDecipher, out, keep) == 1;
    if (plain)
        *plain = cp932::decode(QByteArray(out));
    std::fill(std::begin(out), std::end(out), '\0');
    return ok;
}

// The stored value opens under this installation's key (or is empty).
bool opens(const DynLib& lib, const QString& stored)
{
    // An empty value says nothing against the key, so a company that has sealed nothing passes.
    return stored.isEmpty() || decipher(lib, stored);
}

}  // namespace

// Warns or marks but refuses nothing: the caller gets no result and goes on in either case.
void funcSealKeyCheck(const QString& folder)
{
    const QString native = nativeFolder(folder);
    switch (keymark::folderKeyState(native)) {
    case keymark::FolderKey::Same:
    case keymark::FolderKey::NoKey:
        return;
    case keymark::FolderKey::Other:
        funcMsgDlg(keymark::otherKeyMessage(), MsgKind::Warning);
        return;
    case keymark::FolderKey::Unmarked:
        break;
    }
    // A folder from before the marks is taken for this key only when what
    // it holds sealed opens with it.
    try {
        if (!hasCompany(folder))
            return;
        Query q(Database(native), QStringLiteral("SELECT MNum, MNPW FROM mKaisya"));
        q.open();
        const DynLib lib(QString::fromLatin1(numseal::kLibraryName));
        // eof is tested first so that no field is read without a row; an empty company table holds
        // nothing sealed and is marked too. Otherwise both values must open, and one that fails is
        // enough for the warning.
        if (q.eof() || (opens(lib, q.field(0).asString()) && opens(lib, q.field(1).asString())))
            keymark::markFolder(native);
        else
            funcMsgDlg(keymark::otherKeyMessage(), MsgKind::Warning);
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcSealKeyCheck"));
    }
}

bool funcMNCheck(const QString& folder, QString* password)
{
    // Cleared before anything can fail, so a password left from an earlier call is not taken for
    // this folder's.
    if (password)
        password->clear();
    try {
        // Asking must not give an empty folder a tables file.
        if (!hasCompany(folder))
            throw DbError(ErrorCode::TableNotFound, kCompanyTable);
        Query q(Database(nativeFolder(folder)), QStringLiteral("SELECT MNUse, MNPW FROM mKaisya"));
        q.open();
        // The result depends on MNUse alone; whether the password could be deciphered does not
        // change it.
        const bool use = q.field(0).asBoolean();
        const QString stored = q.field(1).asString();
        // The password is deciphered only for a caller that asks for it.
        if (password && !stored.isEmpty()) {
            const DynLib lib(QString::fromLatin1(numseal::kLibraryName));
            decipher(lib, stored, password);
        }
        return use;
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcMNCheck"));
        return false;
    }
}

}  // namespace wd::dataselect
