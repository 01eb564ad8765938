// An employee's card: the record in SALES with its five lists.
#pragma once

#include "masters/rules/options.h"
#include "platform/store/document.h"

namespace semox::masters {

inline const DocumentShape cardShape{
    "SALES_V", "salesno", {"SAITEM_V", "SACOM_V", "SAFAM_V", "SATRAN_V", "SADOC_V"}};

// The captions of the record's numbered options, from 1.
inline const QStringList sexes{"男", "女"};
inline const QStringList payPeriods{"月薪", "半月薪", "無限制", "不計薪"}; // paytype
inline const QStringList payMethods{"轉帳", "自領", "其他"};               // trantype
inline const QStringList bloodTypes{"A", "B", "O", "AB"};
inline const QStringList militaryStates{"役畢", "未役", "免役"}; // atype

// A number in the form of a national identity number, a letter and nine digits, whose check digit is
// wrong has been mistyped: this throws Refusal, and the number stays in its field to be mended.
void refuseMistypedIdentity(const Record& employee);
// The coded warning that the card's identity number deserves, or none. It never keeps a card from being
// saved: the numbers of companies, foreigners and mainland residents have forms of their own that fail
// the check, and an employee taken on again may carry the number of an earlier card.
QString identityWarning(Store& store, const Record& employee);

// Drops the lines that were left unfilled and stores what the card only shows: the days of service and the
// names of the site's attendance kinds.
void saveCard(Store& store, Document& card, const Options& options, QDate today);

} // namespace semox::masters
