/*
 * Builds a complete installation in a new folder: writeSample checks the size and the folder, sets
 * up the catalogue, lets the table writers fill the store in one transaction and then writes the
 * files that go with it. The writers share one Office, which carries the store, the flags and the
 * size. Office::fill, which turns literal rows into records, is defined here too. The settings are
 * written last, with the flags as the writers leave them.
 */
#include "sample/sample.h"

#include "database/databases.h"
#include "platform/files/atomic_file.h"
#include "runtime/installation.h"
#include "runtime/settings.h"
#include "sample/office.h"
#include "sample/pictures.h"

namespace semox {

// Values match fields by position. A field that is not listed keeps what the blank record gives
// it. A row with too few values throws std::out_of_range through at(), while surplus values are
// ignored.
void sample::Office::fill(Name table, const QStringList& fields, const std::vector<std::vector<Value>>& rows)
{
    for (const std::vector<Value>& values : rows) {
        Record row = store.blank(table);
        for (int column = 0; column < fields.size(); ++column)
            row.set(fields[column], values.at(column));
        store.insert(table, row);
    }
}

namespace {

using namespace sample;

constexpr int mostEmployees = 99'999; // what a line number holds
constexpr int mostYears = 20;

void describeCompany(Settings& settings)
{
    settings.company = {
        .title = companyName + "職工福利委員會",
        .address = committeeAddress,
        .etitle = "Ching Ho Precision Employee Welfare Committee",
        .eaddress1 = "8F, No. 168, Guangming St., Xindian Dist.",
        .eaddress2 = "New Taipei City 231, Taiwan",
        .tel = committeeTelephone,
        .fax = "02-2555-0169",
        .mail = "welfare@chingho.example",
        .web = "www.chingho.example",
    };
    // A reference, so that the puts below land in the settings.
    Flags& flags = settings.flags;
    flags.put({1, 253, 8}, businessNumber);
    // The last two numbers are a start and a width: 10 with 3 ends where 13 begins, and 19 with 9
    // ends where 28 begins. A longer text would not fit its place.
    flags.put({2, 10, 3}, taxOffice);
    flags.put({2, 13, 4}, "0168");          // media-filing code
    flags.put({2, 19, 9}, "310520168");     // business tax registration
    flags.put({2, 28, 12}, "F31050168008"); // house tax registration
    flags.put({2, 40, 20}, chairperson);
    flags.put({5, 9}, "1");  // payouts and allocations are posted
    flags.put({5, 10}, "0"); // line by line, without a question
}

} // namespace

void writeSample(const QString& folder, const SampleSize& size)
{
    // Comes before the folder is looked at. A size of 0 is refused here too.
    if (size.employees < 1 || size.employees > mostEmployees || size.years < 1 || size.years > mostYears)
        throw Failure(QString("員工人數須為 1 至 %1，年數須為 1 至 %2").arg(mostEmployees).arg(mostYears));
    const Installation installation(folder);
    if (!installation.isNew())
        throw Failure("資料夾內已有資料，不寫入範例：" + installation.folder());
    installation.setUp(catalogue());
    Settings settings = readSettings(installation.settingsFile());
    // Has to precede the Office, which starts from these flags.
    describeCompany(settings);

    Store store(installation.dataFile(), catalogue());
    Office office{store, settings.flags, size};
    Transaction transaction(store);
    writeReferences(office);
    writePaySettings(office);
    writeEmployees(office);
    writeChangeDocuments(office);
    writeBooks(office);
    // Reads its lines out of the store, so it follows the writers of the books.
    writeWithholding(office);
    writeUsers(office);
    transaction.commit();

    writePictures(installation);
    replaceFile(
        installation.programFile("Scr_ptottax"),
        "// 所得稅核算清冊中單獨成欄的一般補助科目\nooKey.pitemno1 = 'S03';\nooKey.pitemno2 = 'S04';\n");
    settings.flags = office.flags;
    writeSettings(installation.settingsFile(), settings);
}

} // namespace semox
