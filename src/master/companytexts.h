#pragma once
// The company texts printed on documents and the three options that steer
// document entry, kept in the settings object and written to the settings
// file at once.
#include <QString>

struct CompanyTexts {
    QString name; // str_gsmc
    QString phone; // str_gsdh
    QString address; // str_gsdz
    QString bankLine; // stryh_r
    QString copiesLegend; // strjlz_r
};

// The decimal places setting is always "2", whatever the box held.
inline constexpr const char *kDecimalPlaces = "2";

// Stores the texts as they stand (empty texts too), sets the decimal places
// to "2" and writes all settings. Throws AppError when the settings file
// cannot be written (the values stay in memory).
void SaveCompanyTexts(const CompanyTexts &texts);

// The three option settings.
enum class EntryOption {
    PrintAfterSave, // strdyf
    StockCheck, // str_kc
    PriceMemory, // strjydj
};

// The option's setting as it stands ("Y" means on; anything else is off).
bool OptionIsOn(EntryOption option);
// Sets the option to "Y" or "N" and writes all settings at once.
void SetEntryOption(EntryOption option, bool on);
