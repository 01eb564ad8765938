// Finds employees by their education, a skill, their driving licences or their languages.
#pragma once

#include "platform/report/report.h"
#include "platform/store/store.h"

namespace semox::reports {

// A tick box of the search, with the employee's field that it stands for.
struct Ability {
    QString caption;
    QString field;
};

inline const std::vector<Ability> licences{{"機車", "drvidbic"}, {"汽車", "drvidcar"}};
inline const std::vector<Ability> languages{
    {"國語", "langche"}, {"台語", "langtai"}, {"英語", "langeng"}, {"日語", "langjap"}, {"客語", "langhawa"}};
// One box for each level of education, "edu1" to "edu9".
std::vector<Ability> educationBoxes();

// Of the first four, only the first that is not empty counts. The lists hold the ticked captions.
struct SkillConditions {
    QStringList education;
    QString skill;
    QStringList licences;
    QStringList languages;
    QString deptno; // blank for all
    CodeRange grades;
};

// Licences and languages must be exactly the ticked ones. Throws Refusal when nobody is found.
// The layout finds each box as a truth value: llEdu1, llDrvidcar, llLangeng and so on.
Report skillList(Store& store, const SkillConditions& conditions);

} // namespace semox::reports
