// The item-name dialog of the version-up steps that add items with fixed
// names: when a name is taken, the operator gives the existing item or the
// new one another name. The dialog renames the existing row itself (with
// the display forms of the formulas that name it, the calculation order of
// the payslip layouts that hold it and, for an item that takes no fixed
// amount, its fixed amounts) inside the step's transaction, and hands the
// new item's name back. A database error there fails the step.
//
// TmdlNameChange (this unit): the existing row is a unit price or a pay
// item; TmdlNameChange2: a pay item of one pay kind; TmdlNameChange3: a
// unit price.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <functional>

namespace wd::versionup {

struct TNameClash {
    QString message;        // the explanation at the dialog's top (stxtMessage)
    QString name;           // the name both items would have; both edits start with it
    QString tblName;        // "tblKeisanT" (mKeisanT) or "tblKoumoku" (mKoumoku)
    int rec = 0;            // the existing row's SearchKey
    int itemShikyuKubun = 0;  // the pay kind of TmdlNameChange2
    int maxOldBytes = 12;   // the edits' limits in CP932 bytes
    int maxNewBytes = 12;
};

// What the three dialogs share: the loop of showing and checking, the
// rename of the existing row.
class TNameChangeDialog {
public:
    virtual ~TNameChangeDialog() = default;
    // Shows the dialog until it may close; the new item's name.
    QString showModal(const TNameClash& clash);

protected:
    TNameChangeDialog(const db::Database& db, const QString& caption) : db_(db), caption_(caption) {}
    // Whether a name the existing item is given (check 3) or the new item is
    // given (check 5) is taken.
    virtual bool existingNameTaken(const TNameClash& clash, const QString& name) = 0;
    virtual bool newNameTaken(const TNameClash& clash, const QString& name) = 0;
    // TmdlNameChange renames as soon as check 3 passes; the others when the
    // dialog closes.
    virtual bool renamesAtOnce() const = 0;
    virtual void funcDbUpdate(const TNameClash& clash, const QString& name, const QString& openingName) = 0;

    bool keisanTHas(const QString& name, bool anyCase);
    bool koumokuHas(const QString& name, int shikyuKubun = -1);
    void renameKoumoku(int rec, const QString& name, const QString& openingName);
    void renameKeisanT(int rec, const QString& name, const QString& openingName);

    db::Database db_;
    QString caption_;
};

class TmdlNameChange : public TNameChangeDialog {
public:
    TmdlNameChange(const db::Database& db, const QString& caption) : TNameChangeDialog(db, caption) {}

    // How an item that already has the name is told: the word of the
    // message for its group ("明細支給") and the bytes its name may have.
    struct ItemWording {
        QString word;
        int maxOldBytes = 12;
    };
    // The name a row being added takes: name itself, or the one the
    // operator gives in the dialog when a unit price (looked for first) or
    // a pay item already has it. head opens the message.
    QString settleName(const QString& head, const QString& name, int maxNewBytes,
                       const std::function<ItemWording(int group)>& itemWording);

protected:
    bool existingNameTaken(const TNameClash&, const QString& name) override;
    bool newNameTaken(const TNameClash&, const QString& name) override;
    bool renamesAtOnce() const override { return true; }
    void funcDbUpdate(const TNameClash& clash, const QString& name, const QString& openingName) override;
};

}  // namespace wd::versionup
