#pragma once

// The engine's extended values: a 64-bit significand and a 15-bit exponent, rounded to nearest
// with ties to even after each operation, as the x87 computes with its precision set to 64 bits.
// Doubles are stored from them with a second rounding, to 53 bits.
//
// Where the compiler's long double is the x87's format (x86-64), Extended is that, computed by the
// x87 under the control word that InstallCalculationSettings sets. Everywhere else, and on x86-64
// when the build sets RECKONER_SOFTWARE_EXTENDED, it is ExtF80 in software: the same bits on every
// processor, whatever its floating-point control, and no x87 instruction in the engine.
#include <cfloat>

#if defined(__x86_64__) && LDBL_MANT_DIG == 64 && !defined(RECKONER_SOFTWARE_EXTENDED)
#define RECKONER_X87_EXTENDED 1
#else
#define RECKONER_X87_EXTENDED 0
#endif

#if RECKONER_X87_EXTENDED

using Extended = long double;

#else

#include "engine/ExtF80.h"

// Converts from double and int as long double does, and to double only when asked.
class Extended {
 public:
  Extended(double value) : m_value(f64_to_extF80(value)) {}
  Extended(int value) : m_value(i32_to_extF80(value)) {}
  explicit operator double() const { return extF80_to_f64(m_value); }

  friend Extended operator+(Extended a, Extended b) { return Extended(extF80_add(a.m_value, b.m_value)); }
  friend Extended operator-(Extended a, Extended b) { return Extended(extF80_sub(a.m_value, b.m_value)); }
  friend Extended operator*(Extended a, Extended b) { return Extended(extF80_mul(a.m_value, b.m_value)); }
  friend Extended operator/(Extended a, Extended b) { return Extended(extF80_div(a.m_value, b.m_value)); }
  Extended& operator*=(Extended b) { return *this = *this * b; }

  friend bool operator==(Extended a, Extended b) { return extF80_eq(a.m_value, b.m_value); }
  friend bool operator<(Extended a, Extended b) { return extF80_lt(a.m_value, b.m_value); }
  friend bool operator<=(Extended a, Extended b) { return extF80_le(a.m_value, b.m_value); }
  friend bool operator>(Extended a, Extended b) { return extF80_lt(b.m_value, a.m_value); }
  friend bool operator>=(Extended a, Extended b) { return extF80_le(b.m_value, a.m_value); }

 private:
  explicit Extended(ExtF80 value) : m_value(value) {}

  ExtF80 m_value;
};

#endif
