#include "foundation/core/TextLines.h"

#include "foundation/core/uFolder.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/core/safefile.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace wd {

QChar funcSeparatorChar(int index)
{
    switch (index) {
    case 1:
        return u',';
    case 2:
        return u';';
    default:
        return u'\t';
    }
}

void TTextLines::AddLine(const QStringList& fields)
{
    for (const QString& f : fields)
        Text(f);
    EndLine();
}

TTextLines& TTextLines::Text(const QString& field)
{
    open_.append(Field{field, true});
    return *this;
}

TTextLines& TTextLines::Number(const QString& field)
{
    open_.append(Field{field, false});
    return *this;
}

void TTextLines::EndLine()
{
    lines_.append(open_);
    open_.clear();
}

bool TTextLines::HoldsSeparator(QChar separator) const
{
    for (const auto& line : lines_) {
        for (const Field& f : line) {
            if (f.watched && f.text.contains(separator))
                return true;
        }
    }
    return false;
}

QString TTextLines::Joined(QChar separator, const QString& lineEnd, bool lastLineEnd) const
{
    QString out;
    for (qsizetype n = 0; n < lines_.size(); ++n) {
        const auto& line = lines_[n];
        for (int i = 0; i < line.size(); ++i) {
            if (i > 0)
                out += separator;
            out += line[i].text;
        }
        if (lastLineEnd || n + 1 < lines_.size())
            out += lineEnd;
    }
    return out;
}

TTextFileWriter::TTextFileWriter(const QString& path, QChar separator) : separator_(separator)
{
    error_ = funcOutputRefusal(path);
    if (!error_.isEmpty())
        return;
    try {
        file_ = std::make_unique<safefile::SideFile>(path);
        ok_ = true;
    } catch (const safefile::Error& e) {
        error_ = e.message();
    }
}

// Uncommitted, the side file goes with it and the target is as it was.
TTextFileWriter::~TTextFileWriter() = default;

void TTextFileWriter::RestrictToOwner()
{
    ownerOnly_ = true;
    if (!ok_)
        return;
    try {
        file_->setPermissions(S_IRUSR | S_IWUSR);
    } catch (const safefile::Error& e) {
        ok_ = false;
        error_ = e.message();
        file_.reset();
    }
}

void TTextFileWriter::WriteLines(const TTextLines& lines)
{
    if (!ok_)
        return;
    if (lines.HoldsSeparator(separator_))
        separatorFound_ = true;
    const QByteArray bytes = cp932::encode(lines.Joined(separator_, QStringLiteral("\r\n")));
    errno = 0;
    if (file_->file().write(bytes) != bytes.size()) {
        const int err = errno;
        ok_ = false;
        error_ = safefile::Error(safefile::Step::Write, file_->target(),
                                 err ? safefile::causeText(err) : file_->file().errorString(), err)
                     .message();
        file_.reset();
    }
}

bool TTextFileWriter::Commit()
{
    if (!ok_)
        return false;
    try {
        file_->commit();
    } catch (const safefile::Error& e) {
        ok_ = false;
        error_ = e.message();
    }
    file_.reset();
    return ok_;
}

bool funcTextFileFinish(TTextFileWriter& writer)
{
    if (!writer.Commit()) {
        procErrorMsg(QStringLiteral("テキストファイルが作成できませんでした。,") + writer.ErrorText());
        return false;
    }
    funcMsgDlg(QStringLiteral("テキストファイルを作成しました。"), MsgKind::Information);
    if (writer.SeparatorFound())
        funcMsgDlg(QStringLiteral("データに区切り文字と同じ文字が含まれています。"), MsgKind::Warning);
    return true;
}

bool funcTextFileExport(const TTextLines& lines, const QString& path, QChar separator)
{
    TTextFileWriter writer(path, separator);
    writer.WriteLines(lines);
    return funcTextFileFinish(writer);
}

}  // namespace wd
