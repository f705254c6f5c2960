// A family's rows of one declaration: the statements touch that declaration's rows only, in the
// copy asked for, and each committed change is told once to those who listen.
#include "filas.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "esquema.h"
#include "jet_fixture.h"

namespace {

using esquema::Aviso;
using esquema::Avisos;
using esquema::ClaveDeclaracion;
using esquema::Copia;
using esquema::Filas;

const ClaveDeclaracion kTrabajo = ClaveDeclaracion::Trabajo("20100070970", "2009", "0917");
const ClaveDeclaracion kOtra = ClaveDeclaracion::Trabajo("20999999999", "2009", "0917");
const ClaveDeclaracion kEnviada = ClaveDeclaracion::Enviada("20100070970", "2009", "0917", "002");

class FilasTest : public jet::test::DatabaseTest {
 protected:
  FilasTest() {
    for (const char* t : {"F909ALQUILER", "TMPF909ALQUILER", "HF909ALQUILER", "TMPF917BALANCE", "TMPACTA"})
      db_->CreateTable(*esquema::BuscaTabla(t));
  }
  // The renters' names of a copy's rows, as stored.
  static std::vector<std::string> Nombres(Filas& f) {
    std::vector<std::string> n;
    for (auto rs = f.Lista("des_nom_razon", {}, "nro_doc"); !rs.Eof(); rs.MoveNext()) n.push_back(rs.Fields(0).Value().toText());
    return n;
  }
  static void Alquiler(Filas& f, const std::string& doc, const std::string& nombre, const std::string& monto) {
    f.Inserta({{"tipo_doc", jet::Value("6")},
               {"nro_doc", jet::Value(doc)},
               {"des_nom_razon", jet::Value(nombre)},
               {"mto_alquiler", jet::Value(monto)}});
  }
};

TEST_F(FilasTest, EachCopyHoldsItsOwnRowsAndTheStatementsTouchTheDeclarationsAlone) {
  Filas trabajo(*db_, "ALQUILER", kTrabajo, Copia::Trabajo);
  Filas guardada(*db_, "F909ALQUILER", kTrabajo);
  Filas otra(*db_, "TMPF909ALQUILER", kOtra, Copia::Trabajo);
  Filas enviada(*db_, "HF909ALQUILER", kEnviada);
  EXPECT_EQ(trabajo.Tabla(), "TMPF909ALQUILER");
  EXPECT_EQ(guardada.Tabla(), "F909ALQUILER");
  EXPECT_EQ(enviada.Tabla(), "HF909ALQUILER");

  Alquiler(trabajo, "10000000001", "UNO", "100");
  Alquiler(trabajo, "10000000002", "DOS", "250");
  Alquiler(otra, "10000000003", "AJENO", "999");
  Alquiler(guardada, "10000000004", "GUARDADO", "7");
  Alquiler(enviada, "10000000005", "ENVIADO", "8");
  EXPECT_EQ(db_->Lookup("SELECT CORREL FROM HF909ALQUILER").toText(), "002") << "a sent copy's rows carry it";

  EXPECT_EQ(Nombres(trabajo), (std::vector<std::string>{"UNO", "DOS"}));
  EXPECT_EQ(trabajo.Cuenta(), 2);
  EXPECT_EQ(trabajo.Cuenta({{"nro_doc", jet::Value("10000000002")}}), 1);
  EXPECT_DOUBLE_EQ(trabajo.Suma("Val(mto_alquiler)"), 350);
  EXPECT_EQ(trabajo.Actualiza({{"nro_doc", jet::Value("10000000001")}}, {{"mto_alquiler", jet::Value("150")}}), 1);
  EXPECT_DOUBLE_EQ(trabajo.Suma("Val(mto_alquiler)"), 400);
  EXPECT_EQ(trabajo.Borra(), 2);
  EXPECT_EQ(trabajo.Cuenta(), 0);
  // The other declaration and the other copies keep theirs.
  EXPECT_EQ(Nombres(otra), std::vector<std::string>{"AJENO"});
  EXPECT_EQ(Nombres(guardada), std::vector<std::string>{"GUARDADO"});
  EXPECT_EQ(Nombres(enviada), std::vector<std::string>{"ENVIADO"});
  EXPECT_EQ(Filas(*db_, "ALQUILER", ClaveDeclaracion::Enviada("20100070970", "2009", "0917", "001")).Cuenta(), 0);

  // A value is a value, never part of the statement.
  EXPECT_EQ(trabajo.Cuenta({{"nro_doc", jet::Value("x' OR '1'='1")}}), 0);
  EXPECT_EQ(otra.Cuenta({{"nro_doc", jet::Value("x' OR '1'='1")}}), 0);
}

// A sent copy open in a form has working rows of its own, apart from the working declaration's
// of the same taxpayer; a row written with no mark (another program of the family) is the
// working declaration's. A bounded column is read as a number.
TEST_F(FilasTest, ASentCopysWorkingRowsStandApartAndBoundsReadTheColumnAsANumber) {
  Filas trabajo(*db_, "ALQUILER", kTrabajo, Copia::Trabajo);
  Filas enviada(*db_, "ALQUILER", kEnviada, Copia::Trabajo);
  EXPECT_EQ(enviada.Tabla(), "TMPF909ALQUILER");
  for (const char* doc : {"9", "10", "11", "100"}) Alquiler(trabajo, doc, "UNO", "1");
  Alquiler(enviada, "10", "ENVIADO", "1");
  EXPECT_EQ(db_->Lookup("SELECT correl FROM TMPF909ALQUILER WHERE des_nom_razon = 'ENVIADO'").toText(), "002");
  db_->Execute("INSERT INTO TMPF909ALQUILER (tip_doc_d, doc_id_d, periodo, formulario, tipo_doc, nro_doc, "
               "des_nom_razon) VALUES (6, '20100070970', '2009', '0917', 6, '12', 'SIN MARCA')");
  const esquema::Entre diezAOnce[] = {{"nro_doc", 10, 12}};
  EXPECT_EQ(trabajo.Cuenta({}, diezAOnce), 3) << "as text, \"100\" would sort between them";
  EXPECT_EQ(enviada.Cuenta({}, diezAOnce), 1);
  EXPECT_EQ(enviada.Borra({{"des_nom_razon", jet::Value("UNO")}}), 0);
  EXPECT_EQ(enviada.Borra({}, diezAOnce), 1);
  EXPECT_EQ(Nombres(trabajo).size(), 5u);
}

// The monthly working rows carry their declaration's key, as the stored ones do: another
// program's declaration keeps its own.
TEST_F(FilasTest, TheMonthlyWorkingRowsAreEachDeclarationsOwn) {
  Filas acta(*db_, "ACTA", kTrabajo, Copia::Trabajo);
  Filas otra(*db_, "ACTA", kOtra, Copia::Trabajo);
  EXPECT_EQ(acta.Tabla(), "TMPACTA");
  acta.Inserta({{"per_pag", jet::Value("200901")}, {"tipo_asist", jet::Value("4")}});
  acta.Inserta({{"per_pag", jet::Value("200902")}, {"tipo_asist", jet::Value("8")}});
  otra.Inserta({{"per_pag", jet::Value("200901")}, {"tipo_asist", jet::Value("4")}});
  EXPECT_EQ(acta.Borra({{"tipo_asist", jet::Value("4")}}), 1);
  EXPECT_EQ(acta.Cuenta(), 1);
  EXPECT_EQ(otra.Cuenta(), 1);
}

// The working trial balance holds each declaration's accounts under its key, as the stored one.
TEST_F(FilasTest, TheWorkingTrialBalanceKeepsEachDeclarationsAccountsApart) {
  Filas balance(*db_, "F917BALANCE", kTrabajo, Copia::Trabajo);
  Filas otra(*db_, "F917BALANCE", kOtra, Copia::Trabajo);
  EXPECT_EQ(balance.Tabla(), "TMPF917BALANCE");
  balance.Inserta({{"codigo", jet::Value("101")}});
  balance.Inserta({{"codigo", jet::Value("102")}});
  otra.Inserta({{"codigo", jet::Value("101")}});
  EXPECT_EQ(balance.Borra({{"codigo", jet::Value("101")}}), 1);
  EXPECT_EQ(balance.Cuenta(), 1);
  EXPECT_EQ(otra.Cuenta({{"codigo", jet::Value("101")}}), 1);
}

TEST_F(FilasTest, WhatCannotBeMeantIsRefused) {
  EXPECT_THROW(Filas(*db_, "NOEXISTE", kTrabajo), std::invalid_argument);
  EXPECT_THROW(Filas(*db_, "NODOMIC", kTrabajo, Copia::Trabajo), std::invalid_argument) << "it has no working copy";
  Filas trabajo(*db_, "ALQUILER", kTrabajo, Copia::Trabajo);
  EXPECT_THROW(trabajo.Inserta({{"doc_id_d", jet::Value("20999999999")}}), std::invalid_argument);
  EXPECT_EQ(trabajo.Cuenta(), 0);
}

// ---- Notices ----

class FilasAvisos : public FilasTest {
 protected:
  FilasAvisos() {
    oyente_ = avisos_.Escucha([this](std::span<const Aviso> lote) { lotes_.emplace_back(lote.begin(), lote.end()); });
  }
  Avisos avisos_;
  int oyente_;
  std::vector<std::vector<Aviso>> lotes_;
};

TEST_F(FilasAvisos, AChangeIsToldOnceCommittedAndTheChangesOfOneTransactionTogether) {
  Filas trabajo(*db_, "ALQUILER", kTrabajo, Copia::Trabajo, &avisos_);
  Filas guardada(*db_, "ALQUILER", kTrabajo, Copia::Clave, &avisos_);
  const Aviso deTrabajo{"ALQUILER", Copia::Trabajo, kTrabajo};
  const Aviso deGuardada{"ALQUILER", Copia::Clave, kTrabajo};

  // Outside a transaction at once; a statement that changes nothing tells nothing.
  Alquiler(trabajo, "10000000001", "UNO", "100");
  EXPECT_EQ(lotes_, (std::vector<std::vector<Aviso>>{{deTrabajo}}));
  EXPECT_EQ(trabajo.Borra({{"nro_doc", jet::Value("no hay")}}), 0);
  EXPECT_EQ(lotes_.size(), 1u);

  // Inside one: nothing until the commit, then one batch, each family and copy once.
  lotes_.clear();
  {
    jet::Transaction t(*db_);
    Alquiler(trabajo, "10000000002", "DOS", "1");
    Alquiler(guardada, "10000000002", "DOS", "1");
    trabajo.Actualiza({}, {{"mto_alquiler", jet::Value("5")}});
    EXPECT_TRUE(lotes_.empty());
    t.Commit();
  }
  EXPECT_EQ(lotes_, (std::vector<std::vector<Aviso>>{{deTrabajo, deGuardada}}));

  // Rolled back: nothing, and the next commit tells only its own change.
  lotes_.clear();
  {
    jet::Transaction t(*db_);
    trabajo.Borra();
  }
  EXPECT_TRUE(lotes_.empty());
  EXPECT_EQ(trabajo.Cuenta(), 2);
  Alquiler(guardada, "10000000003", "TRES", "1");
  EXPECT_EQ(lotes_, (std::vector<std::vector<Aviso>>{{deGuardada}}));

  // Who stopped listening is not told.
  lotes_.clear();
  avisos_.Deja(oyente_);
  trabajo.Borra();
  EXPECT_TRUE(lotes_.empty());
}

TEST_F(FilasAvisos, AListenerThatChangesRowsIsToldOfThemAfter) {
  Filas trabajo(*db_, "ALQUILER", kTrabajo, Copia::Trabajo, &avisos_);
  Filas guardada(*db_, "ALQUILER", kTrabajo, Copia::Clave, &avisos_);
  // A listener that copies a change of the working rows into the stored ones.
  avisos_.Escucha([&](std::span<const Aviso> lote) {
    if (lote.front().copia == Copia::Trabajo) Alquiler(guardada, "10000000009", "COPIA", "1");
  });
  Alquiler(trabajo, "10000000001", "UNO", "100");
  ASSERT_EQ(lotes_.size(), 2u);
  EXPECT_EQ(lotes_[0].front().copia, Copia::Trabajo);
  EXPECT_EQ(lotes_[1].front().copia, Copia::Clave);
  EXPECT_EQ(guardada.Cuenta(), 1);
}

}  // namespace
