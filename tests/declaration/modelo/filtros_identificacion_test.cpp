#include "filtros_identificacion.h"

#include <gtest/gtest.h>

#include <string>

#include "shared_state.h"
#include "vb.h"

namespace {

using namespace declaracion;

constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kEnie = 209;       // Ñ
constexpr int kEnieMinus = 241;  // ñ

// What the box's filter keeps of each key, in order; '~' for a refused key.
std::string Pasan(std::string_view nombre, std::initializer_list<int> teclas, std::string_view texto = "") {
  const CajaIdentificacion* caja = BuscaCajaIdentificacion(nombre);
  EXPECT_NE(caja, nullptr) << nombre;
  if (!caja) return {};
  std::string out;
  for (int t : teclas) {
    const int k = FiltraTeclaIdentificacion(*caja, t, texto);
    out += k == 0 ? '~' : k == kEnie ? 'N' : static_cast<char>(k);
  }
  return out;
}

TEST(FiltrosIdentificacion, EachBoxKeepsItsCharacters) {
  EXPECT_EQ(Pasan("TxtActFijAmazonia", {'1', '.', '-', 'a', kBackspace}), "1~~~\b");
  // Names: what the utility returns upper-cased; Ñ and a blank pass, "-" does not.
  EXPECT_EQ(Pasan("txtApellidoRL", {'a', kEnieMinus, kEnie, ' ', '-', '9'}), "ANN ~9");
  EXPECT_EQ(Pasan("TxtNombreN", {kEnter, '.'}), "~~");
  // Registry entries: "-" passes, a blank and Ñ do not.
  EXPECT_EQ(Pasan("TxtAsiento", {'-', ' ', kEnie, 'b', '7'}), "-~~B7");
  EXPECT_EQ(Pasan("TxtFolio", {'/'}), "~");
  EXPECT_EQ(Pasan("TxtTelefono", {'5', '.', '-', kBackspace}), "5~~\b");
  EXPECT_EQ(Pasan("txtmail", {'a', '_', '.', '-', ' ', '@', kEnter}), "a_.-~@~");
  EXPECT_EQ(Pasan("txtmail", {'@', 'x'}, "ab@c"), "~x");
  const CajaIdentificacion* orden = BuscaCajaIdentificacion("TxtNumOrdenE", 1);
  ASSERT_NE(orden, nullptr);
  EXPECT_EQ(orden->largo, 2);
  EXPECT_EQ(FiltraTeclaIdentificacion(*orden, 'a', ""), 0);
  EXPECT_EQ(FiltraTeclaIdentificacion(*orden, '3', ""), '3');
}

// What a box keeps of `tecleado` (UTF-8) typed key by key, its Windows-1252 codes; refused keys
// are left out.
std::string Teclea(const CajaIdentificacion& caja, std::string_view tecleado) {
  std::string guardado;
  for (const char byte : vb::ToCp1252(tecleado)) {
    const int k = FiltraTeclaIdentificacion(caja, static_cast<unsigned char>(byte), guardado);
    if (k != 0) guardado += static_cast<char>(k);
  }
  return vb::FromCp1252(guardado);
}

TEST(FiltrosIdentificacion, NameBoxesKeepAccentedLettersAsPlainCapitals) {
  int cajas = 0;
  for (const CajaIdentificacion& caja : CajasIdentificacion()) {
    if (caja.filtro != FiltroTexto::Nombre) continue;
    ++cajas;
    EXPECT_EQ(Teclea(caja, "Pérez Gómez Ñandú"), "PEREZ GOMEZ ÑANDU") << caja.nombre;
    EXPECT_EQ(Teclea(caja, "müller ñoño àçý"), "MULLER ÑOÑO ACY") << caja.nombre;
  }
  EXPECT_EQ(cajas, 4) << "the representative's surname and name, the accountant and the other name";
  // The registry boxes fold the same, and still refuse a blank and Ñ.
  EXPECT_EQ(Teclea(*BuscaCajaIdentificacion("TxtAsiento"), "Asé-ñ 9"), "ASE-9");
}

TEST(FiltrosIdentificacion, EnterMovesOnAndTypingMarksTheDeclarationWhereTheBoxSays) {
  struct Caso {
    const char* nombre;
    int indice;
    bool marca;
  };
  const Caso casos[] = {
      {"txtmail", -1, true},  // an e-mail change must not be lost without the question
      {"TxtTelefono", -1, true},
      {"TxtNombreA", -1, true},
      {"TxtOfReg", -1, true},
      {"TxtNumOrdenE", 0, false},  // its change marks it
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Modelo m;
    int tabs = 0;
    const CajaIdentificacion* caja = BuscaCajaIdentificacion(c.nombre, c.indice);
    ASSERT_NE(caja, nullptr);
    int tecla = kEnter;
    KeyPressIdentificacion(m, [&] { ++tabs; }, *caja, "", tecla);
    EXPECT_EQ(tabs, 1);
    EXPECT_EQ(m.AlgunCambio, c.marca);
  }
  Modelo m;
  TxtNumOrdenE_Change(m);
  EXPECT_TRUE(m.AlgunCambio);
}

TEST(FiltrosIdentificacion, PastingIsBlockedWhereTheFormBlocksIt) {
  for (const char* n : {"TxtFolio", "txtNumRUC", "txtmail", "TxtTelefono", "txtNombreRL", "TxtActFijAmazonia"})
    EXPECT_TRUE(BuscaCajaIdentificacion(n)->sinPegar) << n;
  EXPECT_FALSE(BuscaCajaIdentificacion("TxtNumOrdenE", 0)->sinPegar);
  EXPECT_EQ(BuscaCajaIdentificacion("TxtNumOrdenE"), nullptr) << "an array's box is named with its element";
  EXPECT_EQ(BuscaCajaIdentificacion("txtNumRUC")->filtro, FiltroTexto::Ninguno);
}

TEST(FiltrosIdentificacion, TheLocationCodeReachesTheFormsCodeTrimmed) {
  Modelo m;
  TxtUbigeo_Change(m, "  150101 ");
  EXPECT_EQ(m.sUbigeo, "150101");
  TxtUbigeo_Change(m, "");
  EXPECT_EQ(m.sUbigeo, "");
}

}  // namespace
