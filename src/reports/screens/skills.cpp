// The search by education, skill, licences or languages: one of the four at a time.

#include "reports/rules/skills.h"
#include "reports/screens/screens.h"

namespace semox::reports {

namespace {

// The field "group" names the group that was last filled in, which shuts the others.
Input inGroup(Input input, const QString& group)
{
    // A box can be used while group is empty or names its own group. onChange writes that name
    // when the box gets a value and blanks group when the box is emptied.
    return input
        .enabledIf([group](Screen&, const Record& fields) {
            return fields.isEmpty("group") || fields.text("group") == group;
        })
        .onChange([group, name = input.traits().name](Screen&, Record& fields) {
            fields.set("group", fields.isEmpty(name) ? QString() : group);
        });
}

Item boxes(const QString& caption, const std::vector<Ability>& abilities)
{
    std::vector<Item> ticks;
    // The caption doubles as the group's name, so captions must differ from each other and from
    // skill. Each box is named after the employee's field.
    for (const Ability& ability : abilities)
        ticks.push_back(inGroup(tick(ability.caption, ability.field), caption));
    return Group{caption, Row(ticks)};
}

QStringList ticked(Screen& screen, const std::vector<Ability>& abilities)
{
    QStringList captions;
    // Reads the boxes by field but returns captions, since the rules match the ticks by caption.
    for (const Ability& ability : abilities)
        if (screen.value(ability.field).logical())
            captions << ability.caption;
    return captions;
}

PrintScreen psalesd()
{
    // group has no box on the form, so onOpen adds it as a kept field for inGroup to read and
    // write. Department and grades stand outside the groups and narrow every search.
    return {
        .caption = "員工學歷專長查詢",
        .modal = true,
        .body =
            Column{
                Form{
                    inGroup(text("專        長", "skill").like("SALES", "spec1"), "skill"),
                    code("部        門", "deptno", "seekdept").hint(blankMeansAll),
                    codeRange("職等 從", "grades", "seekjobg"),
                },
                boxes("學        歷:", educationBoxes()),
                Row{boxes("駕駛執照:", licences), boxes("語言能力:", languages)},
            },
        .onOpen = [](Screen& screen) { screen.keep(Field::text("group")); },
        .run =
            [](Screen& screen, const Output& output) {
                // The same ability lists build the boxes and read them back, so the field names
                // match.
                output(skillList(screen.store(), {.education = ticked(screen, educationBoxes()),
                                                  .skill = screen.value("skill").text(),
                                                  .licences = ticked(screen, licences),
                                                  .languages = ticked(screen, languages),
                                                  .deptno = screen.value("deptno").text(),
                                                  .grades = screen.codeRange("grades")}));
            },
    };
}

} // namespace

void registerSkills(Registry& screens)
{
    screens.add("psalesd", psalesd);
}

} // namespace semox::reports
