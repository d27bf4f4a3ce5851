// The plug-in's identity: description texts, type and four-character code.
#pragma once

#include <cstdint>

extern const char* const descriptionTable[12];

const char* productName();
const char* productShortName();
const char* vendorName();
const char* classUidString();
uint32_t pluginCode();
const char* bundleBaseName();
const char* vendorUrl();
const char* vendorEmail();
uint32_t pluginType();
const char* auViewFactoryName();

// A four-character code, first character in the highest byte.
constexpr uint32_t fourCharCode(char a, char b, char c, char d) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(d));
}
