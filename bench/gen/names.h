#pragma once
// The word pools the generator makes names and addresses from: cloth
// trade towns, shop words, company kinds, fibres, weaves, counts, colours
// and settlement phrases. Manufacturers are made like suppliers (town, shop
// word, kind).
#include <vector>

namespace names {

extern const std::vector<const char *> towns;
extern const std::vector<const char *> districts;
extern const std::vector<const char *> roads;
extern const std::vector<const char *> shopWords;
extern const std::vector<const char *> customerKinds;
extern const std::vector<const char *> supplierKinds;
extern const std::vector<const char *> fibres;
extern const std::vector<const char *> weaves;
extern const std::vector<const char *> counts;
extern const std::vector<const char *> colours;
extern const std::vector<const char *> receiptPhrases;
extern const std::vector<const char *> paymentPhrases;

} // namespace names
