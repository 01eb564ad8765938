// The tax office's kinds of income, and the category under which each is filed.
#pragma once

#include <array>

namespace semox::tax {

struct IncomeFormat {
    const char* code;
    const char* category; // the income type, and its sub-kind if it has one
    const char* name;     // none for a format that can be filed but is not offered
};

inline constexpr auto incomeFormats = std::to_array<IncomeFormat>({
    {"50", "3", "薪資"},
    {"51", "51", "租賃"},
    {"5A", "4", "金融業或債券利息"},
    {"5B", "4", "其他利息"},
    {"52", "4", nullptr},
    {"53", "52", "權利金"},
    {"9A", "21", "執行業務"},
    {"9B", "22", "稿費"},
    {"91", "8", "競技競賽及機會中獎獎金"},
    {"92", "A", "其他"},
    {"93", "9", "退職所得"},
});

} // namespace semox::tax
