// The year 115 (2026) of a small committee, from an empty folder on. Everything is entered and read through
// the screens, and every figure is worked out by hand:
//
//                 allocated (0.5% of salary)    paid out                        paid less allocated
//     E1 王大明   12 × 200           = 2,400    3,000 + 1,200 + 6,000 = 10,200    7,800
//     E2 林美玲   6 × 151 + 6 × 165  = 1,896    1,500 + 500 + 1,200   =  3,200    1,304
//     E3 陳志強   6 × 260            = 1,560    1,200                             -360
//                                      5,856                            14,600
//
// With the company's grant of 100,000 and a party for 25,000, the year closes with 66,256 in hand.

#include "platform/files/atomic_file.h"
#include "runtime/output/preview_window.h"
#include "support/clerk.h"

namespace semox {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Each method is one step of the year and relies on the documents saved by those before it. The
// numbers B00001, A00001 and so on follow from the order of saving, so a step that is added,
// dropped or moved shifts the numbers and sums expected later.
class CommitteeYear : public testing::Test {
protected:
    void startProgram()
    {
        // The clerk is taken down before the office, and both before new ones are made. The new
        // office gets the same folder, so it finds what the last one stored there.
        clerk.reset();
        office.reset();
        office.emplace(folder.path());
        clerk.emplace();
    }

    void setUpTheInstallation()
    {
        clerk->open("settitle").type("公司名稱", "青禾職工福利委員會").press("確定").dismiss();
        clerk->open("basemark").type("[05]公司統一編號", "12345675").type("[06]負責人姓名", "林主委");
        clerk->type("[07]媒體申報代號", "0168").type("[08]稽徵機關代號", "F31").press("確定").dismiss();
        // With this choice allocations and payouts post vouchers of their own; the cash book's
        // figures and the voucher number C00019 depend on it.
        clerk->open("setmark").choose("[22]補助撥出撥入是否直接轉收支單", "是").press("確定");
        EXPECT_EQ(clerk->dismiss(), "系統參數更新完成,請關閉本系統,重新進入");
        // The message asks for a restart, and the title checked next is read from the newly
        // started program.
        startProgram();
        EXPECT_TRUE(clerk->mainWindow().windowTitle().contains("青禾職工福利委員會"));
    }

    void enterTheCodeTables()
    {
        fillList("costi", {"科目代號", "科目名稱"},
                 {{"4101", "薪資提撥"}, {"4102", "公司提撥"}, {"5101", "補助支出"}, {"5201", "活動支出"}});
        // Each item names the account that its vouchers go to. S1 to S3 share 5101, which is why
        // the cash book shows all payouts in one sum, while the allocations under S9 go to 4101.
        fillList("seitem", {"科目代號", "科目名稱", "費用科目"},
                 {{"S1", "獎學金", "5101"},
                  {"S2", "敬老金", "5101"},
                  {"S3", "端午禮金", "5101"},
                  {"S9", "福利金", "4101"}});
        fillList("schd", {"編號", "校別"}, {{"1", "國小"}, {"2", "國中"}});
        clerk->open("mdept");
        // Units are entered one record at a time with 新增, whereas the lists above are edited as a
        // whole grid.
        for (const auto& [code, name] : {std::pair{"U1", "總公司"}, {"U2", "新竹廠"}}) {
            clerk->press("新增").type("單位代號", code).type("單位名稱", name);
            save();
        }
        clerk->press("離開");
    }

    void enterTheEmployees()
    {
        clerk->open("sales");
        for (const auto& [code, name, identity, unit, salary] :
             {std::array{"E1", "王大明", "A123456789", "U1", "40000"},
              {"E2", "林美玲", "B223456782", "U1", "30100"},
              {"E3", "陳志強", "C123456781", "U2", "52000"}}) {
            clerk->press("新增").type("員工代號", code).type("中文姓名", name);
            clerk->page("基本資料").type("身份證號", identity).type("戶藉地址", "光明街8號");
            clerk->page("薪資設定").type("單位代號", unit).type("底薪", salary);
            save();
        }
        clerk->press("離開");
    }

    void book(const char* date, const char* kind, const char* account, const char* amount)
    {
        // A voucher with a single line. The two that are typed this way count in the same series
        // of numbers as the posted ones.
        clerk->open("cash").press("新增").type("傳票日期", date).choose("單據性質", kind);
        clerk->typeCell(0, "科目代號", account).typeCell(0, "金額", amount);
        saveAndLeave();
    }

    // 200 + 151 (150.5 rounded up) + 260.
    void allocateJanuaryToJune()
    {
        // January is B00001. The copies for February to June become B00002 to B00006, so the
        // allocation for July is B00007.
        startAllocation(1).press("代員工").type("撥入比例", "0.5").press("確定");
        save();
        EXPECT_EQ(clerk->shown("合計金額"), "611");
        repeatAllocation("B00001", 2, 6);
    }

    void grantScholarshipsInTwoInstalments()
    {
        // This application is A00001, the first of the year, and both payouts below refer to it.
        startApplication("seapply1", "1150302", "S1").type("年度", "0115").choose("ytype", "上半年");
        fillGrid({"單位代號", "員工代號", "子女姓名", "子女身份證號", "校別", "金額"},
                 {{"U1", "E1", "王小明", "A130000001", "國中", "3000"},
                  {"U1", "E2", "張小美", "B230000002", "國小", "2000"}});
        saveAndLeave();

        startPayout("1150320", "A00001").typeCell(1, "發放金額", "1500");
        saveAndLeave();
        // E1 is paid in full and no longer listed; E2 stands with 2,000 applied for and 1,500
        // paid.
        EXPECT_THAT(reported("pdayseapy", {"salesname", "saleprice", "tpay"}),
                    ElementsAre("林美玲|2000|1500"));

        EXPECT_THAT(startPayout("1150410", "A00001").column("員工代號"), ElementsAre("E2"));
        clerk->typeCell(0, "發放金額", "500");
        saveAndLeave();
    }

    void giveEverybodyAFestivalGift()
    {
        // One amount for everybody: 3 × 1,200 makes the 3,600 that the cash book shows for June.
        startApplication("seapply3", "1150601", "S3").press("代員工").type("金額", "1200").press("確定");
        saveAndLeave();
        startPayout("1150615", "A00002");
        saveAndLeave();
    }

    void recordALeavingAndARaise()
    {
        // Both changes must be saved before July is allocated, which counts on the new salary of
        // E2: 0.5% of 33,000 is 165.
        clerk->open("saleft").press("新增").type("員工代號", "E3").type("離職日期", "1150630");
        saveAndLeave();
        clerk->open("paymv")
            .press("新增")
            .type("員工代號", "E2")
            .type("nsalaryb", "33000\n")
            .answer(Answer::No);
        saveAndLeave();
    }

    // 200 + 165. Who has left is still proposed, and the clerk takes that line out.
    void allocateJulyToDecember()
    {
        startAllocation(7).press("代員工").type("撥入比例", "0.5").press("確定");
        clerk->clickCell(2, "金額").key(Qt::Key_D, Qt::ControlModifier);
        save();
        EXPECT_EQ(clerk->shown("合計金額"), "365");
        // Six months at 611 and six at 365 make 3,666 + 2,190 = 5,856, the year's income from
        // salaries.
        repeatAllocation("B00007", 8, 12);
    }

    // Only one of the two is paid this year, at first with a slip of the finger.
    void subsidiseElderRelatives()
    {
        startApplication("seapply2", "1151001", "S2");
        fillGrid({"單位代號", "員工代號", "稱謂", "金額"},
                 {{"U1", "E1", "母", "6000"}, {"U1", "E2", "父", "6000"}});
        saveAndLeave();

        // Saves 60,000 for E1 first, and without the line of E2, whose 6,000 stay open until the
        // new year.
        startPayout("1151020", "A00003").typeCell(0, "發放金額", "60000");
        clerk->clickCell(1, "發放金額").key(Qt::Key_D, Qt::ControlModifier);
        save();
        // The correction has to reach the voucher that the first saving posted: the cash book is
        // expected to show 6,000 for October, not 60,000.
        clerk->press("修改").typeCell(0, "發放金額", "6000").press("存檔").press("離開");
    }

    // Runs before the backup and again after the restoring, with the same figures both times.
    void checkTheSubsidyReports()
    {
        // Of all applications only the 6,000 of E2 are still open; what is paid in full does not
        // appear.
        EXPECT_THAT(reported("pdayseapy", {"salesname", "saleprice", "tpay"}), ElementsAre("林美玲|6000|0"));
        EXPECT_THAT(previewed("pdaysepay"), HasSubstr("14,600"));
        EXPECT_THAT(reported("ptotbpay", {"salesno", "saleprice"}),
                    ElementsAre("E1|2400", "E2|1896", "E3|1560"));
        EXPECT_THAT(reported("ptottax", {"salesname", "saleprice", "bsaleprice"}),
                    ElementsAre("王大明|10200|2400", "林美玲|3200|1896", "陳志強|1200|1560"));
    }

    void checkTheCashBook()
    {
        // The last figure is a running balance: 5,856 + 100,000 = 105,856, less 14,600 = 91,256,
        // less 25,000 = 66,256.
        EXPECT_THAT(reported("pcashio", {"itemname", "tpricea", "tpriceb", "presum"}),
                    ElementsAre("薪資提撥|5856|0|5856", "公司提撥|100000|0|105856", "補助支出|0|14600|91256",
                                "活動支出|0|25000|66256"));
        // The income accounts are listed with noughts, even for March, when 611 was allocated.
        // March has 3,000 + 1,500 paid out, April the remaining 500.
        EXPECT_THAT(reported("pycasho", {"itemname", "MAR", "APR", "JUN", "OCT", "DEC"}),
                    ElementsAre("薪資提撥|0|0|0|0|0", "公司提撥|0|0|0|0|0", "補助支出|4500|500|3600|6000|0",
                                "活動支出|0|0|0|0|25000"));
        // Both books end with the income of 105,856, the expenses of 14,600 + 25,000 = 39,600 and
        // the balance.
        for (const char* book : {"pcashlist", "pcashdd"})
            EXPECT_THAT(previewed(book), testing::AllOf(HasSubstr("青禾職工福利委員會"), HasSubstr("105,856"),
                                                        HasSubstr("39,600"), HasSubstr("66,256")));
    }

    // E3 stays under the threshold of 1,000. Five per cent are 390, and 65.2 rounded down.
    void drawUpTheStatements()
    {
        clerk->open("taxlt").press("新增").choose("所得格式", "92\t其他");
        clerk->type("bdate", "1150101").type("edate", "1151231").press("讀入撥補");
        // Paid less allocated: 10,200 - 2,400 = 7,800 and 3,200 - 1,896 = 1,304.
        EXPECT_THAT(clerk->column("給付總額"), ElementsAre("7,800", "1,304"));
        // The rate is entered once at the heading and applies to both lines; the net sums are
        // 7,800 - 390 and 1,304 - 65.
        clerk->rightClickHeading("扣繳稅額").type("扣抵率", "5").press("確定");
        save();
        EXPECT_THAT(clerk->column("給付淨額"), ElementsAre("7,410", "1,239"));
        clerk->press("離開");
    }

    void fileWithTheTaxOffice()
    {
        // The file is named after the company's number and the year, 12345675.115, and its records
        // begin with F31 and 0168 from the set-up.
        clerk->open("taxltcopy").type("目的目錄檔名", stick.path()).type("所得年度", "0115");
        // The tick adds the record of totals: 7,800 + 1,304 = 9,104 paid and 390 + 65 = 455
        // withheld. The numbering of the others starts from the 1 typed here.
        clerk->type("起始編號", "1").tick("合計所得申報書資料").press("確定");
        EXPECT_EQ(clerk->dismiss(), "存檔完成");
        clerk->press("離開");

        // clang-format off
        EXPECT_THAT(readFile(stick.filePath("12345675.115")).split('\n'), ElementsAre(
            record("F310168" "0000001" " 92" "A123456789" " " "12345675" "0000007800" "0000000390" "0000007410"),
            record("F310168" "0000002" " 92" "B223456782" " " "12345675" "0000001304" "0000000065" "0000001239"),
            record("F310168" "ZZ00001" "9" "11A " "000000002" "12345675" "00000000009104" "00000000000455"),
            ""));
        // clang-format on
    }

    void backUp()
    {
        // The stick is a directory of its own, so the backup outlives the removal of the data
        // folder.
        clerk->open("pbackup").type("資料存放目錄", stick.path()).press("確定").answer(Answer::Yes);
        EXPECT_EQ(clerk->dismiss(), "資料庫備份完成，請重新進入系統");
        clerk->press("離開");
    }

    void loseTheFolderAndRestore()
    {
        // The program is shut down before its folder is deleted.
        clerk.reset();
        office.reset();
        ASSERT_TRUE(QDir(folder.path()).removeRecursively());
        // Restoring is itself a screen of the program, so the program first starts on nothing, as
        // a new installation.
        startProgram();
        clerk->open("preduce").type("資料存放目錄", stick.path()).press("確定").answer(Answer::Yes);
        EXPECT_EQ(clerk->dismiss(), "資料庫還原成功，請重新進入系統");
        // The restored data are read by a fresh start, as the message asks.
        startProgram();
    }

    // The voucher is the nineteenth: two were typed, twelve allocations and four payouts were posted.
    void payWhatIsLeftInTheNewYear()
    {
        // A00003 is paid a second time, and only the 6,000 of E2 are left on it.
        EXPECT_THAT(startPayout("1160108", "A00003").column("員工代號"), ElementsAre("E2"));
        save();
        // Four payouts came before, hence P00005. Both series go on from the restored data instead
        // of starting again.
        EXPECT_EQ(clerk->shown("發放單號") + " " + clerk->shown("cashno"), "P00005 C00019");
        clerk->press("離開");
        // 66,256 - 6,000 = 60,256.
        EXPECT_THAT(previewed("pcashlist"), HasSubstr("60,256"));
    }

private:
    // Saving ends in a question, which is answered with No. The document stays on the screen, so
    // its number and total can still be read.
    void save() { clerk->press("存檔").answer(Answer::No); }

    void saveAndLeave()
    {
        save();
        clerk->press("離開");
    }

    void fillGrid(const QStringList& columns, const std::vector<QStringList>& rows)
    {
        // Grid lines count from 0, and the cells are typed line by line in the order of the
        // columns given.
        for (int row = 0; row < std::ssize(rows); ++row)
            for (int column = 0; column < columns.size(); ++column)
                clerk->typeCell(row, columns[column], rows[row][column]);
    }

    void fillList(const char* screen, const QStringList& columns, const std::vector<QStringList>& rows)
    {
        clerk->open(screen).press("修改");
        fillGrid(columns, rows);
        EXPECT_EQ(clerk->press("存檔").dismiss(), "存檔完畢!");
        clerk->press("離開");
    }

    Clerk& startApplication(const char* screen, const char* date, const char* item)
    {
        return clerk->open(screen).press("新增").type("申請日期", date).type("科目代號", item);
    }

    Clerk& startPayout(const char* date, const char* application)
    {
        // 代申請 fills the grid with what the application still has unpaid; callers then change or
        // delete single lines.
        clerk->open("sepay").press("新增").type("建檔日期", date);
        return clerk->type("申請單號", application).press("代申請");
    }

    Clerk& startAllocation(int month)
    {
        // The screen stays open between the months of a series and is opened only for the first.
        if (clerk->showing() != "sebpay")
            clerk->open("sebpay");
        // The date is the 25th of the month in the year 115: month 7 gives 1150725.
        return clerk->press("新增")
            .type("撥入日期", QString::asprintf("115%02d25", month))
            .type("科目代號", "S9");
    }

    void repeatAllocation(const char* number, int firstMonth, int lastMonth)
    {
        // Both months are included. Each copy is made from the same first document, not from the
        // copy before it.
        for (int month = firstMonth; month <= lastMonth; ++month) {
            startAllocation(month).press("複製").type("撥入單號", number).press("確定");
            save();
        }
        clerk->press("離開");
    }

    // These two run a print screen with the conditions that it proposes.
    QStringList reported(const char* screen, const QStringList& fields)
    {
        // The rows are copied out before the screen is left. With no report at all, at(0) throws
        // and the test fails.
        const Table rows = clerk->open(screen).reports().at(0).rows;
        clerk->press("結束離開");
        return listed(rows, fields);
    }

    std::string previewed(const char* screen)
    {
        // The cast throws if another window, such as a message, has come up. The text is read
        // before Escape closes the preview that the reference points to.
        const auto& preview = dynamic_cast<PreviewWindow&>(clerk->open(screen).press("螢幕預視").window());
        const QString lastPage = preview.pageText(preview.pageCount());
        clerk->key(Qt::Key_Escape).press("結束離開");
        return lastPage.toStdString();
    }

    // 160 bytes and a carriage return.
    static testing::Matcher<QByteArray> record(const char* beginning)
    {
        return testing::ResultOf([](const QByteArray& bytes) { return bytes.toStdString(); },
                                 testing::AllOf(testing::StartsWith(beginning), testing::SizeIs(161)));
    }

    QTemporaryDir folder;
    QTemporaryDir stick;
    // Optional, so that startProgram can end one run and begin another within a test. The
    // directories above are declared first and therefore outlive both.
    std::optional<Office> office;
    std::optional<Clerk> clerk;
};

TEST_F(CommitteeYear, AddsUpAndSurvivesTheLossOfItsFolder)
{
    startProgram();
    setUpTheInstallation();
    enterTheCodeTables();
    enterTheEmployees();

    book("1150105", "收入", "4102", "100000");
    allocateJanuaryToJune();
    grantScholarshipsInTwoInstalments();
    giveEverybodyAFestivalGift();
    recordALeavingAndARaise();
    allocateJulyToDecember();
    subsidiseElderRelatives();
    book("1151218", "支出", "5201", "25000");

    checkTheSubsidyReports();
    checkTheCashBook();
    drawUpTheStatements();
    fileWithTheTaxOffice();

    backUp();
    loseTheFolderAndRestore();
    // The same checks as before the loss, so a figure that the backup left out would show here.
    checkTheSubsidyReports();
    checkTheCashBook();
    payWhatIsLeftInTheNewYear();
}

} // namespace
} // namespace semox
