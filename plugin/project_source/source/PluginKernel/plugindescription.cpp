#include "plugindescription.h"

#include "kit/pluginstructures.h"

namespace {
const char kName[] = "Tovek";
}

const char* const descriptionTable[12] = {
    "audio.quorlin.tovek",                     // AAX bundle identifier
    "com.quorlin.audio.tovek.au",              // AU bundle identifier
    "com.quorlin.audio.tovek.vst3",            // VST bundle identifier
    kName,                                     // product name
    kName,                                     // short name
    kName,                                     // AU bundle name
    "Tovek_AAX",                               // AAX bundle name
    kName,                                     // bundle base name
    "{7d1c4a2e-85f0-3b6d-a914-c06e2f3b8d57}",  // VST 3 class UID
    "Quorlin Audio",                           // vendor
    "https://audio.quorlin.example",           // vendor URL
    "support@audio.quorlin.example",           // vendor e-mail
};

const char* productName() { return descriptionTable[3]; }
const char* productShortName() { return descriptionTable[4]; }
const char* vendorName() { return descriptionTable[9]; }
const char* classUidString() { return descriptionTable[8]; }
uint32_t pluginCode() { return fourCharCode('T', 'O', 'V', 'K'); }
const char* bundleBaseName() { return descriptionTable[7]; }
const char* vendorUrl() { return descriptionTable[10]; }
const char* vendorEmail() { return descriptionTable[11]; }
uint32_t pluginType() { return kSynthPlugin; }
const char* auViewFactoryName() { return "AUCocoaViewFactory_7D1C4A2E85F03B6DA914C06E2F3B8D57"; }
