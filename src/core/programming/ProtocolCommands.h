#pragma once
// The command codes of the programming protocol. Where the main controller and
// the HRZ monitoring device use different codes for the same request, both are
// here; the programming window picks one by its mode.

#include <cstdint>

namespace lir::command {

inline constexpr std::uint8_t kBootLoader = 0x00;  // device, unsolicited: its boot loader runs
inline constexpr std::uint8_t kPoll = 0x10;        // device polls, the host echoes when idle

// Firmware: into the device's buffer, then into program memory.
inline constexpr std::uint8_t kWriteBuffer = 0x11;
inline constexpr std::uint8_t kVerifyBuffer = 0x12;
inline constexpr std::uint8_t kGetPacketSize = 0x13;
inline constexpr std::uint8_t kSetEntryPoint = 0x14;
inline constexpr std::uint8_t kMoveBufferAndRestart = 0x15;
inline constexpr std::uint8_t kVerifyProgram = 0x16;

// Configuration of the main controller.
inline constexpr std::uint8_t kGetMaxConfigSize = 0x17;
inline constexpr std::uint8_t kReadConfig = 0x18;
inline constexpr std::uint8_t kWriteConfig = 0x19;
inline constexpr std::uint8_t kVerifyConfig = 0x1A;
inline constexpr std::uint8_t kRestart = 0x1B;

// Configuration of the HRZ monitoring device.
inline constexpr std::uint8_t kHrzGetMaxConfigSize = 0x1C;
inline constexpr std::uint8_t kHrzReadConfig = 0x1D;
inline constexpr std::uint8_t kHrzWriteConfig = 0x1E;
inline constexpr std::uint8_t kHrzVerifyConfig = 0x1F;
inline constexpr std::uint8_t kHrzRestart = 0x20;

}  // namespace lir::command
