#include "foundation/core/TextLines.h"

#include "foundation/core/uFolder.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"

#include <QFile>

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

TTextFileWriter::TTextFileWriter(const QString& path, QChar separator)
    : file_(std::make_unique<QSaveFile>(path)), separator_(separator)
{
    error_ = funcOutputRefusal(path);
    if (!error_.isEmpty())
        return;
    ok_ = file_->open(QIODevice::WriteOnly);
    if (!ok_)
        error_ = file_->errorString();
}

TTextFileWriter::~TTextFileWriter()
{
    if (file_ && file_->isOpen())
        file_->cancelWriting();
}

void TTextFileWriter::RestrictToOwner()
{
    ownerOnly_ = true;
    if (ok_)
        file_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TTextFileWriter::WriteLines(const TTextLines& lines)
{
    if (!ok_)
        return;
    if (lines.HoldsSeparator(separator_))
        separatorFound_ = true;
    const QByteArray bytes = cp932::encode(lines.Joined(separator_, QStringLiteral("\r\n")));
    if (file_->write(bytes) != bytes.size()) {
        ok_ = false;
        error_ = file_->errorString();
        file_->cancelWriting();
    }
}

bool TTextFileWriter::Commit()
{
    if (!ok_)
        return false;
    ok_ = file_->commit();
    if (!ok_)
        error_ = file_->errorString();
    else if (ownerOnly_)
        QFile::setPermissions(file_->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
