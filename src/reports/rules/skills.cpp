/*
 * Builds one query on SALES from the grades, the department and the first of four search groups
 * that is filled in, and hands the rows to the layout together with the conditions. narrow both
 * adds the group's condition to the query and returns it in words, so it has to run before the
 * rows are read.
 */
#include "reports/rules/skills.h"

#include "masters/rules/education.h"

namespace semox::reports {

namespace {

// An education that is none of the levels is never left out; a blank one counts as the last level.
void dropOtherLevels(Query& query, const QStringList& ticked)
{
    // Ticking one level other than the last adds nine conditions: eight for the unticked levels
    // and one for the blank.
    for (const QString& level : masters::educationLevels)
        if (!ticked.contains(level))
            query.notEqual("edu", level);
    if (!ticked.contains(masters::educationLevels.back()))
        query.notEqual("edu", "");
}

void requireExactly(Query& query, const std::vector<Ability>& abilities, const QStringList& ticked)
{
    // Unticked boxes count too: 機車 alone asks for drvidbic true and drvidcar false, so holders of
    // both are not found.
    for (const Ability& ability : abilities)
        query.equal(ability.field, ticked.contains(ability.caption));
}

// Returns the condition in words.
QString narrow(Query& query, const SkillConditions& wanted)
{
    // A filled group returns at once, so when an education and a skill are both given the skill is
    // ignored.
    if (!wanted.education.isEmpty()) {
        dropOtherLevels(query, wanted.education);
        return "學歷 " + wanted.education.join("、");
    }
    if (!wanted.skill.isEmpty()) {
        query.where("? IN (t.spec1, t.spec2, t.spec3)", {wanted.skill});
        return "專長 " + wanted.skill;
    }
    if (!wanted.licences.isEmpty()) {
        requireExactly(query, licences, wanted.licences);
        return "駕駛執照 " + wanted.licences.join("、");
    }
    if (!wanted.languages.isEmpty()) {
        requireExactly(query, languages, wanted.languages);
        return "語言能力 " + wanted.languages.join("、");
    }
    return "全部";
}

Values entered(const SkillConditions& conditions)
{
    Values values{{"lcSpec", conditions.skill},
                  {"lcDeptno", conditions.deptno},
                  {"lcBjobno", conditions.grades.from},
                  {"lcEjobno", conditions.grades.to}};
    const auto addBoxes = [&](const std::vector<Ability>& boxes, const QStringList& ticked) {
        // Unticked boxes get a value as well, so the layout finds a value for each name. The field
        // drvidcar becomes llDrvidcar.
        for (const Ability& box : boxes)
            values["ll" + box.field.first(1).toUpper() + box.field.mid(1)] = ticked.contains(box.caption);
    };
    addBoxes(educationBoxes(), conditions.education);
    addBoxes(licences, conditions.licences);
    addBoxes(languages, conditions.languages);
    return values;
}

} // namespace

std::vector<Ability> educationBoxes()
{
    std::vector<Ability> boxes;
    // The size before the push gives the number, so the first level becomes edu1. Reordering the
    // levels renumbers the boxes.
    for (const QString& level : masters::educationLevels)
        boxes.push_back({level, "edu" + QString::number(boxes.size() + 1)});
    return boxes;
}

Report skillList(Store& store, const SkillConditions& conditions)
{
    Query query = store.from("SALES");
    query.within("jobno", conditions.grades).equalIfGiven("deptno", conditions.deptno);
    const QString inWords = narrow(query, conditions);
    Table employees = query.join({"DEPT", "deptno", {"deptname"}}).orderBy({"salesno"}).rows();
    if (employees.empty())
        throw Refusal("S無此查詢資料");
    Report report{"rpsalesd", std::move(employees), entered(conditions)};
    report.values["lcCondition"] = inWords;
    return report;
}

} // namespace semox::reports
