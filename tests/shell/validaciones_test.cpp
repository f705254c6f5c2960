#include <gtest/gtest.h>

#include <string>

#include "validaciones.h"

namespace {

// Sets the date Hoy answers for as long as it lives.
class HoyEs {
 public:
  explicit HoyEs(vb::Date fecha) {
    fecha_ = fecha;
    validaciones::FijaReloj([] { return fecha_; });
  }
  ~HoyEs() { validaciones::FijaReloj(nullptr); }
  HoyEs(const HoyEs&) = delete;
  HoyEs& operator=(const HoyEs&) = delete;

 private:
  static inline vb::Date fecha_;
};

TEST(ValidacionesFechas, NotLaterThanTodayComparesYearThenMonthThenDay) {
  const struct {
    vb::Date hoy;
    const char* fecha;
    bool noPosterior;
  } casos[] = {
      {{2009, 12, 31}, "31/12/2009", true},
      {{2009, 12, 31}, "01/01/2010", false},
      {{2010, 6, 15}, "15/06/2010", true},
      {{2010, 6, 15}, "16/06/2010", false},
      {{2010, 6, 15}, "14/06/2010", true},
      {{2010, 6, 15}, "30/05/2010", true},   // an earlier month decides before a later day
      {{2010, 6, 15}, "01/07/2010", false},  // a later month decides before an earlier day
      {{2010, 6, 15}, "31/12/2009", true},
      {{2010, 6, 15}, "01/01/2011", false},
      {{2010, 3, 1}, "31/02/2010", true},    // not checked to be a date
  };
  for (const auto& c : casos) {
    HoyEs hoy(c.hoy);
    EXPECT_EQ(validaciones::FechaNoPosterior(c.fecha), c.noPosterior)
        << c.fecha << " on " << c.hoy.day << "/" << c.hoy.month << "/" << c.hoy.year;
  }
}

TEST(ValidacionesFechas, EightDigitTextsBecomeDayMonthYear) {
  const struct {
    const char* texto;
    const char* fecha;
  } casos[] = {
      {"20091231", "31/12/2009"},
      {"20090105", "05/01/2009"},
      {"20080229", "29/02/2008"},
      {"", ""},
      // Not a date: returned as it came.
      {"20090229", "20090229"},
      {"20091301", "20091301"},
      {"2009123", "2009123"},
      {"2009-1-1", "2009-1-1"},
  };
  for (const auto& c : casos) EXPECT_EQ(validaciones::FechaDeTexto(c.texto), c.fecha) << c.texto;
}

TEST(ValidacionesCorreo, AddressesFollowTheCharacterAndDomainRules) {
  const struct {
    const char* correo;
    bool valido;
  } casos[] = {
      {"juan.perez@empresa.com.pe", true},
      {"JUAN.PEREZ@EMPRESA.COM", true},
      {"  ventas@mi-empresa.org  ", true},
      {"a_b-c1.d9@ab.cd", true},
      {"", false},
      {"   ", false},
      {"ab@c.com", false},         // one character between the at sign and the dot
      {"ab@cd.e.com", false},      // ... or between two dots
      {"ab@cd.info", false},       // four characters after the last dot
      {"ab@cd.c", false},          // one
      {"ab@cd1.com", false},       // a digit after the at sign
      {"ab@c_d.com", false},       // "_" after the at sign
      {"ab@cd@ef.com", false},     // two at signs
      {"abcd.com", false},         // no at sign
      {"ab@cdcom", false},         // no dot after the at sign
      {"ab.cd@efgh", false},
      {"ab cd@ef.com", false},     // a blank inside
      {"peña@ef.com", false},      // ñ
      {"josé@ef.com", false},      // an accented letter
      {"ab@ef.com;", false},
      {".ab@cd.com", false},       // a sign at the start
      {"@cd.com", false},
      {"a..b@cd.com", false},      // two signs in a row
      {"ab.@cd.com", false},
      {"ab@-cd.com", false},
  };
  for (const auto& c : casos) EXPECT_EQ(validaciones::CorreoValido(c.correo), c.valido) << c.correo;
}

TEST(ValidacionesContador, AddsInPlaceAndReturnsTheTextWithoutBlanks) {
  const struct {
    int contador, incremento;
    const char* texto;
    int final;
  } casos[] = {{100, 175, "275", 275}, {0, 0, "0", 0}, {10, -15, "-5", -5}, {32767, 1, "32768", 32768}};
  for (const auto& c : casos) {
    int contador = c.contador;
    EXPECT_EQ(validaciones::SumaContador(contador, c.incremento), c.texto);
    EXPECT_EQ(contador, c.final);
  }
}

TEST(ValidacionesUltimaPosicion, CountsCharactersFromOneAndGivesZeroWhenAbsent) {
  const struct {
    const char* texto;
    const char* caracter;
    int posicion;
  } casos[] = {
      {"a|b|", "|", 4},  {"abcd", "|", 0}, {"", "|", 0},       {"|", "|", 1},
      {"ñ|ñx", "|", 2},  {"a|bñc", "ñ", 4}, {"a|b", "", 0},     {"a||b", "||", 0},
      {"A|B", "a", 0},
  };
  for (const auto& c : casos)
    EXPECT_EQ(validaciones::UltimaPosicion(c.texto, c.caracter), c.posicion) << c.texto << " / " << c.caracter;
}

}  // namespace
