// The test component's class table: ComTest.Gadget (creatable) and ComTest.SharedGadget
// (global), both TestGadget, with their ids.
#pragma once

#include "platform/com/ComServer.h"

inline constexpr GUID kTestTypeLibId = {0x6A1C0E10, 0x1111, 0x4C3D, {0x9A, 0x10, 0, 0, 0, 0, 0, 0x01}};
inline constexpr CLSID kGadgetClsid = {0x6A1C0E10, 0x2222, 0x4C3D, {0x9A, 0x10, 0, 0, 0, 0, 0, 0x02}};
inline constexpr CLSID kSharedGadgetClsid = {0x6A1C0E10, 0x3333, 0x4C3D, {0x9A, 0x10, 0, 0, 0, 0, 0, 0x03}};
inline constexpr IID kGadgetIid = {0x6A1C0E10, 0x4444, 0x4C3D, {0x9A, 0x10, 0, 0, 0, 0, 0, 0x04}};
inline constexpr IID kGadgetEventsIid = {0x6A1C0E10, 0x5555, 0x4C3D, {0x9A, 0x10, 0, 0, 0, 0, 0, 0x05}};

const ServerInfo& testServer();
