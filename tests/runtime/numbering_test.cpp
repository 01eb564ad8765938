/*
 * Hands out application numbers from the counter in SESEQNO and checks them against the numbers
 * already on file in SEAPPLY. A preview leaves the counter alone, while taking a number moves it.
 * The last test lets several processes take numbers from one installation at the same time.
 */
#include "runtime/numbering.h"

#include "fixture.h"

namespace semox {
namespace {

struct Numbering : InSession {
    // The old row goes first, so the counter stays a single row.
    void setCounter(const QString& last)
    {
        session.store().from("SESEQNO").remove();
        session.store().insert("SESEQNO", {{"apseqno", last}});
    }
    QString preview() { return previewNumber(session.store(), session.flags(), counters::application); }
    QString take() { return takeNumber(session.store(), session.flags(), counters::application); }
    Value counter() { return session.store().from("SESEQNO").highest("apseqno"); }
};

TEST_F(Numbering, CountsOnFromCharactersTwoToSix)
{
    // The letter in front is ignored and A is always written: Z00041 gives A00042. From 57 only
    // the 7 is read, so A00008 follows; text that is no number counts as zero.
    for (const auto& [last, next] : std::map<QString, QString>{
             {"", "A00001"}, {"Z00041", "A00042"}, {"57", "A00008"}, {"Axyz", "A00001"}}) {
        setCounter(last);
        EXPECT_EQ(preview(), next);
        EXPECT_EQ(counter(), last);
        EXPECT_EQ(take(), next);
        EXPECT_EQ(counter(), next);
    }
}

TEST_F(Numbering, SkipsNumbersOnFileAndRefusesPastTheLast)
{
    // B00003 does not block A00003, as the letter is part of the number on file. A99999 is taken,
    // so nothing is left after A99998, and the refusal must not move the counter.
    for (const char* typed : {"A00001", "A00002", "A00004", "B00003", "A99999"})
        session.store().insert("SEAPPLY", {{"tradeno", typed}});
    EXPECT_EQ(take(), "A00003");
    EXPECT_EQ(preview(), "A00005");
    setCounter("A99998");
    EXPECT_THROW(take(), Refusal);
    EXPECT_EQ(counter(), "A99998");
}

TEST_F(Numbering, StepsBackOnlyFromTheNextNumber)
{
    setCounter("A00041");
    // A00007 is not the next number, so the counter stays. A00042 is the next one, and giving it
    // back sets the counter to A00040.
    EXPECT_EQ(getbotno(session.store(), "seseqno", "apseqno", "A", "2", "A00007"), "A00042");
    EXPECT_EQ(getbotno(session.store(), "seseqno", "apseqno", "A", "2", "A00042"), "A00040");
    EXPECT_FALSE(getbotno(session.store(), "seseqno", "apseqno", "A", "3"));
    EXPECT_EQ(counter(), "A00040");
}

const ChildJob takesNumbers("takesNumbers", [](const QStringList& folder, const Ready&) {
    Session own(folder[0], catalogue());
    for (int count = 0; count < 25; ++count)
        own.store().insert("SEAPPLY",
                           {{"tradeno", takeNumber(own.store(), own.flags(), counters::application)}});
});

TEST_F(Numbering, WorkstationsNeverGetTheSameNumber)
{
    ASSERT_TRUE(onWorkstations(4, takesNumbers, {folder.path()}));
    // Four times 25 numbers; a number given twice would leave fewer than 100 keys.
    EXPECT_EQ(session.store().from("SEAPPLY").rows().indexBy("tradeno").size(), 100);
    EXPECT_EQ(session.store().from("SESEQNO").count(), 1);
    EXPECT_EQ(counter(), "A00100");
}

} // namespace
} // namespace semox
