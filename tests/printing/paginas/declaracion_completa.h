// A declaration with something in every place a printed page reads: every box from 1 to 899,
// the taxpayer's name, the header's cheque and sent copy's numbers, and rows in every register
// and detail table the report and the older preview list. Two variants choose every page's
// alternative layouts: the first chart, a cheque, the donations and the optional rows; or the
// second chart, cash and the rows left blank.
#pragma once

#include <map>
#include <string>

#include "clave_declaracion.h"
#include "database.h"
#include "filas_declaracion.h"
#include "recordset.h"

namespace prueba {

struct Variante {
  bool primerPlan = true;
  bool cheque = true;
  bool opcionales = true;  // donations, boxes 610, 880, 580 and 239, the answers "1"
};

class DeclaracionCompleta {
 public:
  DeclaracionCompleta(jet::Database& db, const esquema::ClaveDeclaracion& clave) : db_(db), clave_(clave) {}

  void Llena(const Variante& v) {
    db_.Execute("BEGIN");
    if (db_.OpenSnapshot("SELECT * FROM CONT WHERE DOC_ID_D = ?", {jet::Value(clave_.Ruc())}).Eof())
      Filas("CONT", 1, {{"NOMBRE", "EMPRESA DE PRUEBA S.A.C."}, {"TIP_DOC_D", 6}}, false);
    Filas("CAB", 1,
          {{"BCOLIBRAD", v.cheque ? "02" : " "}, {"NROCHEQUE", "00123456"}, {"NORDEN", "778899"}, {"CONTROL", "4455"}});
    for (int n = 1; n <= 899; ++n) Filas("DET", 1, {{"CASILLA", std::to_string(n)}, {"I_VALOR", Casilla(n, v)}});
    const std::map<std::string, int> registros = {
        {"F909NODOMIC", 30},  {"F915DESUSO", 3},   {"F909PEREXTRA", 3}, {"F909SOCIOS", 3}, {"F909MERMAS", 3},
        {"F909DESMEDROS", 3}, {"F909REGALIAS", 3}, {"F909ALQUILER", 3}, {"F909VEHIC", 30},
    };
    for (const auto& [tabla, cuantas] : registros) Filas(tabla, cuantas);
    if (v.opcionales) Filas("F911DONAC", 55);
    Filas("F915OPERFIN", 2, {{"IND_TIPO_OPER", 1}});
    Filas("F915OPERFIN", 2, {{"IND_TIPO_OPER", 2}});
    Filas("F915REOEMP", 2, {{"CASILLA", "278"}});
    for (const char* c :
         {"301", "303", "304", "335", "337", "361", "362", "364", "365", "367", "404", "405", "407", "408"})
      Filas("F909CASEF", 2, {{"CASILLA", c}});
    for (const char* c : {"546", "554", "136", "125"}) Filas("F917CREDITOS", 2, {{"CASILLA", c}});
    Filas("F909RTAFTEEXT", 2, {{"CASILLA", "123"}});
    Filas("F909DETVAR", 2, {{"CASILLA", "150"}});
    for (const char* c : {"317", "380", "381", "382", "417"}) Clases("F909MOV_IME", c);
    for (const char* c : {"328", "383", "428"}) Clases("F909MOVDA_IME", c);
    Pagos("4", 1, 16);
    Pagos("8", 1, 16);
    Pagos("7", 4, 9);
    Pagos("9", 3, 14);
    db_.Execute("COMMIT");
  }

 private:
  // A box's stored value: the answers and codes the pages test, else an amount, some negative.
  static std::string Casilla(int n, const Variante& v) {
    const char* si = v.opcionales ? "1" : "0";
    switch (n) {
      case 5:
      case 217:
      case 661:
      case 802:
      case 803:
      case 804:
      case 807:
      case 809:
      case 810:
      case 813:
      case 820:
      case 821:
      case 822:
      case 823:
      case 824:
      case 825:
      case 826:
      case 828:
      case 860:
      case 878:
        return si;
      case 819:
        return v.opcionales ? "1" : "0";
      case 880:
        return v.opcionales ? "1" : "";
      case 870:
        return v.primerPlan ? "1" : "2";
      case 816:
        return v.primerPlan ? "1" : "2";
      case 811:
        return v.primerPlan ? "0" : "1";
      case 812:
        return "150101";
      case 239:
        return v.opcionales ? "20091231" : "";
      case 580:
        return v.opcionales ? "contacto" : "";
      case 581:
        return "@empresa";
      case 582:
        return ".com.pe";
      case 610:
        return v.opcionales ? "0.0150" : "";
      case 209:
        return "7";
      case 814:
        return "NOMBRES DEL CONTADOR";
      case 815:
        return "APELLIDOS DEL CONTADOR";
      case 817:
        return "APELLIDOS DEL REPRESENTANTE";
      case 818:
        return "NOMBRES DEL REPRESENTANTE";
      default:
        return std::to_string((n * 7919L) % 2000003L - 1000000L);
    }
  }
  void Filas(const std::string& familia, int cuantas, const std::map<std::string, jet::Value>& valores = {},
             bool deLaDeclaracion = true) {
    testutils::InsertaFilas(db_, deLaDeclaracion ? clave_.Tabla(familia) : familia, clave_, siguiente_, cuantas,
                            valores);
    siguiente_ += cuantas;
  }
  // The nine asset classes of a box in a movement table.
  void Clases(const std::string& tabla, const char* casilla) {
    for (int clase = 1; clase <= 9; ++clase)
      Filas(tabla, 1, {{"CASILLA", casilla}, {"CLASEACT", std::to_string(clase)}});
  }
  // The payments of an assistant kind, one a month from slot `desde` (1 is January of 2009).
  void Pagos(const char* tipo, int desde, int cuantos) {
    for (int slot = desde; slot < desde + cuantos; ++slot) {
      const int mes = (slot - 1) % 12 + 1;
      const std::string periodo =
          (slot > 12 ? "2010" : "2009") + std::string(mes < 10 ? "0" : "") + std::to_string(mes);
      Filas("ACTA", 1, {{"PER_PAG", periodo}, {"TIPO_ASIST", tipo}});
    }
  }

  jet::Database& db_;
  esquema::ClaveDeclaracion clave_;
  int siguiente_ = 1;
};

}  // namespace prueba
