// The catalogue: family rules and their exceptions applied to the stored tables, the two
// single tables TMPACTA and EFCONTROLNS, and the order in which set-up creates the tables.
#include "esquema.h"

#include <algorithm>
#include <stdexcept>

#include "clave_declaracion.h"
#include "fuentes.h"

namespace esquema {

namespace fuentes {

std::vector<jet::FieldDef> Serie(std::string_view prefijo, int cuantos, int n) {
  std::vector<jet::FieldDef> columnas;
  for (int i = 1; i <= cuantos; ++i) columnas.push_back(Texto(std::string(prefijo) + std::to_string(i), n));
  return columnas;
}

std::vector<jet::FieldDef> Une(std::initializer_list<std::vector<jet::FieldDef>> partes) {
  std::vector<jet::FieldDef> columnas;
  for (const auto& parte : partes) columnas.insert(columnas.end(), parte.begin(), parte.end());
  return columnas;
}

jet::TableDef Tabla(std::string nombre, std::vector<jet::FieldDef> columnas, const std::vector<std::string>& clave) {
  jet::TableDef def{std::move(nombre), std::move(columnas), {}, {}};
  def.primaryKeyName = "PK_" + def.name;
  for (const auto& columna : clave) {
    const jet::FieldDef* campo = def.field(columna);
    if (!campo) throw std::logic_error("key column " + columna + " is not a column of " + def.name);
    def.primaryKey.push_back(campo->name);
  }
  return def;
}

}  // namespace fuentes

namespace {

using namespace fuentes;
using jet::FieldDef;
using jet::TableDef;

using jet::SameName;

std::size_t Posicion(const TableDef& def, std::string_view columna) {
  const int i = def.fieldIndex(columna);
  if (i < 0) throw std::logic_error(std::string(columna) + " is not a column of " + def.name);
  return static_cast<std::size_t>(i);
}

FieldDef& Columna(TableDef& def, std::string_view columna) { return def.fields[Posicion(def, columna)]; }

void InsertaTras(TableDef& def, std::string_view tras, FieldDef columna) {
  def.fields.insert(def.fields.begin() + static_cast<std::ptrdiff_t>(Posicion(def, tras)) + 1, std::move(columna));
}

TableDef Renombrada(TableDef def, std::string nombre) {
  def.name = std::move(nombre);
  def.primaryKeyName = "PK_" + def.name;
  return def;
}

// ---- Family rules ----

// A working table's mark of the declaration its rows belong to (kMarcaTrabajo), its last
// column: "" for the working declaration, which a row takes when it names no mark (a statement
// of another program of the family, written before the mark), the correlative for a sent copy.
// In the key it follows the form number, as the correlative does in the history tables.
TableDef ConMarca(TableDef def) {
  FieldDef marca = Texto(std::string(kMarcaTrabajo), 3);
  marca.required = true;
  marca.allowZeroLength = true;
  marca.defaultText = "";
  def.fields.push_back(std::move(marca));
  const auto formulario = std::ranges::find_if(def.primaryKey, [](const std::string& k) { return SameName(k, "formulario"); });
  if (formulario == def.primaryKey.end()) throw std::logic_error("formulario is not in the key of " + def.name);
  def.primaryKey.insert(formulario + 1, std::string(kMarcaTrabajo));
  return def;
}

// Working copy: the stored table's columns and key, and the mark.
TableDef Trabajo(const TableDef& almacenada) { return ConMarca(Renombrada(almacenada, "TMP" + almacenada.name)); }

// History copy: `correl` TEXT(3) after `semana` where the stem has it, else after
// `formulario`, in the columns and at the same place in the key.
TableDef Historia(const TableDef& almacenada, std::string correl = "correl") {
  TableDef h = Renombrada(almacenada, "H" + almacenada.name);
  const std::string tras = Columna(h, h.field("semana") ? "semana" : "formulario").name;
  InsertaTras(h, tras, Texto(correl, 3));
  const auto enClave = std::ranges::find(h.primaryKey, tras);
  if (enClave == h.primaryKey.end()) throw std::logic_error(tras + " is not in the key of " + h.name);
  h.primaryKey.insert(enClave + 1, std::move(correl));
  return h;
}

// ---- The two single tables ----

// The monthly rows of the declarations open in the family's programs, each under its
// declaration's key as in ACTA, so that one program's rows never meet another's.
TableDef TmpActa() {
  return ConMarca(Tabla("TMPACTA",
               {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4),
                Texto("per_pag", 6), Texto("saluti", 15), Texto("compen", 15), Texto("otrcre", 15),
                Texto("pago_r", 15), Texto("pago_iean", 15), Texto("pago_iean_r", 15), Texto("tipo_asist", 1),
                Doble("factor")},
               {"tip_doc_d", "doc_id_d", "periodo", "formulario", "per_pag", "tipo_asist"}));
}

TableDef EfControlNs() {
  return Tabla("EFCONTROLNS",
               {Byte("tip_doc_d"), Texto("doc_id_d", 15), Texto("periodo", 6), Texto("formulario", 4), Entero("semana"),
                Texto("nomarc", 50), Texto("rutarc", 255), Largo("tamarc"), Texto("tab_d", 50), Texto("marca", 255),
                Texto("cnum", 20), Byte("indice"), Texto("num_tuplas", 15), Texto("cnumero", 6)},
               {"tip_doc_d", "doc_id_d", "periodo", "Formulario", "semana", "nomarc"});
}

// ---- Working tables of their editors alone (no stored or history copy) ----

// The trusts of an earlier year's annex, by the declaration, the settlor's document, the
// fiduciary company, the beneficiary's document and the estate type; the balance as typed.
TableDef TmpFideicomiso() {
  // The maternal surname may stay empty.
  const auto parte = [](const std::string& p) {
    FieldDef materno = Texto("des_apellido_m_" + p, 20);
    materno.allowZeroLength = true;
    return std::vector<FieldDef>{Entero("tipo_des_" + p),     Texto("des_nom_razon_" + p, 60),
                                 Texto("des_razon_" + p, 40), Texto("des_apellido_p_" + p, 20),
                                 std::move(materno),          Texto("des_nombres_" + p, 20)};
  };
  return ConMarca(Tabla("TMPF909FIDEICO",
               Une({{Byte("TIP_DOC_D"), Texto("Doc_id_d", 15), Texto("periodo", 6), Texto("Formulario", 4),
                     Byte("semana"), Entero("tipo_doc_fide"), Texto("nro_doc_fide", 15), Texto("tip_emp_fidu", 2),
                     Texto("des_razon_fidu", 40), Entero("tipo_doc_ben"), Texto("nro_doc_ben", 15),
                     Texto("cod_pat_fide", 2)},
                    parte("fide"),
                    parte("ben"),
                    {Texto("mto_saldo", 12), Texto("cnumero", 6)}}),
               {"TIP_DOC_D", "Doc_id_d", "periodo", "Formulario", "tipo_doc_fide", "nro_doc_fide", "tip_emp_fidu",
                "des_razon_fidu", "tipo_doc_ben", "nro_doc_ben", "cod_pat_fide"}));
}

// The investments in companies abroad of an earlier year's annex, by the declaration, the
// company, its country, the link and the operation; the share and the balance as shown.
TableDef TmpInversionExt() {
  return ConMarca(Tabla("TMPF909INVEXT",
               {Byte("TIP_DOC_D"), Texto("Doc_id_d", 15), Texto("periodo", 6), Texto("Formulario", 4), Byte("semana"),
                Texto("des_emp_ext", 40), Texto("cod_pais", 4), Texto("cod_vinc", 2), Texto("tipo_oper", 2),
                Texto("mto_porc", 6), Texto("mto_saldo", 15), Texto("cnumero", 6)},
               {"TIP_DOC_D", "Doc_id_d", "periodo", "Formulario", "des_emp_ext", "cod_pais", "cod_vinc", "tipo_oper"}));
}

// The working tables created after every family, each when missing.
std::vector<TableDef> SoloTrabajo() { return {TmpFideicomiso(), TmpInversionExt()}; }

// ---- Creation order: table and the table whose absence makes set-up create it ----

struct Paso {
  const char* tabla;
  const char* prueba;
};

constexpr Paso kOrden[] = {
    {"F909NODOMIC", "F909NODOMIC"},
    {"HF909NODOMIC", "HF909NODOMIC"},
    {"F909MOV_IME", "F909MOV_IME"},
    {"F909MOVDA_IME", "F909MOVDA_IME"},
    {"HF909MOV_IME", "HF909MOV_IME"},
    {"HF909MOVDA_IME", "HF909MOVDA_IME"},
    {"F909CASEF", "F909CASEF"},
    {"TMPF909CASEF", "F909CASEF"},
    {"HF909CASEF", "F909CASEF"},
    {"F909ALQUILER", "F909ALQUILER"},
    {"TMPF909ALQUILER", "F909ALQUILER"},
    {"HF909ALQUILER", "F909ALQUILER"},
    {"F909GNDOMRRTA", "F909GNDOMRRTA"},
    {"TMPF909GNDOMRRTA", "F909GNDOMRRTA"},
    {"HF909GNDOMRRTA", "F909GNDOMRRTA"},
    {"F917BALANCE", "F917BALANCE"},
    {"HF917BALANCE", "F917BALANCE"},
    {"TMPF917BALANCE", "F917BALANCE"},
    {"F917ADICDEDUC", "F917ADICDEDUC"},
    {"HF917ADICDEDUC", "F917ADICDEDUC"},
    {"TMPF917ADICDEDUC", "F917ADICDEDUC"},
    {"F917BALCUEN", "F917BALCUEN"},
    {"F909VEHIC", "F909VEHIC"},
    {"TMPF909VEHIC", "F909VEHIC"},
    {"HF909VEHIC", "F909VEHIC"},
    {"F909DETVAR", "F909DETVAR"},
    {"TMPF909DETVAR", "F909DETVAR"},
    {"HF909DETVAR", "F909DETVAR"},
    {"F913MINERIA", "F913MINERIA"},
    {"TMPF913MINERIA", "F913MINERIA"},
    {"HF913MINERIA", "F913MINERIA"},
    {"F913HIDROCAR", "F913HIDROCAR"},
    {"TMPF913HIDROCAR", "F913HIDROCAR"},
    {"HF913HIDROCAR", "F913HIDROCAR"},
    {"F915ADMINH", "F915ADMINH"},
    {"TMPF915ADMINH", "F915ADMINH"},
    {"HF915ADMINH", "F915ADMINH"},
    {"F915DEMINH", "F915DEMINH"},
    {"TMPF915DEMINH", "F915DEMINH"},
    {"HF915DEMINH", "F915DEMINH"},
    {"F909RTAFTEEXT", "F909RTAFTEEXT"},
    {"TMPF909RTAFTEEXT", "F909RTAFTEEXT"},
    {"HF909RTAFTEEXT", "F909RTAFTEEXT"},
    {"F917CREDITOS", "F917CREDITOS"},
    {"TMPF917CREDITOS", "F917CREDITOS"},
    {"HF917CREDITOS", "F917CREDITOS"},
    {"F909SOCIOS", "F909SOCIOS"},
    {"TMPF909SOCIOS", "F909SOCIOS"},
    {"HF909SOCIOS", "F909SOCIOS"},
    {"F909MERMAS", "F909MERMAS"},
    {"TMPF909MERMAS", "F909MERMAS"},
    {"HF909MERMAS", "F909MERMAS"},
    {"F909DESMEDROS", "F909DESMEDROS"},
    {"TMPF909DESMEDROS", "F909DESMEDROS"},
    {"HF909DESMEDROS", "F909DESMEDROS"},
    {"F909REGALIAS", "F909REGALIAS"},
    {"TMPF909REGALIAS", "F909REGALIAS"},
    {"HF909REGALIAS", "F909REGALIAS"},
    {"F909PEREXTRA", "F909PEREXTRA"},
    {"TMPF909PEREXTRA", "F909PEREXTRA"},
    {"HF909PEREXTRA", "F909PEREXTRA"},
    {"F915OPERFIN", "F915OPERFIN"},
    {"TMPF915OPERFIN", "F915OPERFIN"},
    {"HF915OPERFIN", "F915OPERFIN"},
    {"F911DONAC", "F911DONAC"},
    {"TMPF911DONAC", "F911DONAC"},
    {"HF911DONAC", "F911DONAC"},
    {"TMPACTA", ""},
    {"F913DISLEG", "F913DISLEG"},
    {"HF913DISLEG", "HF913DISLEG"},
    {"TMPF913DISLEG", "TMPF913DISLEG"},
    {"EFCONTROLNS", "EFCONTROLNS"},
    {"F915OTRAS", "F915OTRAS"},
    {"TMPF915OTRAS", "F915OTRAS"},
    {"HF915OTRAS", "F915OTRAS"},
    {"F915DESUSO", "F915DESUSO"},
    {"TMPF915DESUSO", "F915DESUSO"},
    {"HF915DESUSO", "F915DESUSO"},
    {"F915REOEMP", "F915REOEMP"},
    {"TMPF915REOEMP", "TMPF915REOEMP"},
    {"HF915REOEMP", "HF915REOEMP"},
};

// Where the copies depart from the family rules.
void AplicaExcepciones(std::vector<TableDef>& tablas) {
  auto tabla = [&tablas](std::string_view nombre) -> TableDef& {
    const auto it = std::ranges::find(tablas, nombre, &TableDef::name);
    if (it == tablas.end()) throw std::logic_error("no table " + std::string(nombre));
    return *it;
  };

  // The name shown while editing a counterparty; the save leaves it out of the stored table.
  InsertaTras(tabla("TMPF909CASEF"), "tipo_des", Texto("des_nom_razon", 60));

  // The working trial balance: the stored table's key and account, the account's description,
  // the stored table's columns after the account, and the mark; keyed as the stored table is.
  {
    const TableDef& balance = tabla("F917BALANCE");
    TableDef& tmp = tabla("TMPF917BALANCE");
    const auto tras = balance.fields.begin() + static_cast<std::ptrdiff_t>(Posicion(balance, "codigo")) + 1;
    tmp = ConMarca(Renombrada(balance, tmp.name));
    tmp.fields = Une({{balance.fields.begin(), tras}, {Texto("descrip", 100)}, {tras, balance.fields.end()},
                      {tmp.fields.back()}});
  }

  // Working rows that get their row control code only when saved.
  for (const char* nombre : {"TMPF913DISLEG", "TMPF915OTRAS"}) {
    TableDef& t = tabla(nombre);
    t.fields.erase(t.fields.begin() + static_cast<std::ptrdiff_t>(Posicion(t, "cnumero")));
  }

  // Box 123 is the number 123 in the stored table and the text "123" in its copies.
  for (const char* nombre : {"TMPF909RTAFTEEXT", "HF909RTAFTEEXT"}) Columna(tabla(nombre), "casilla") = Texto("casilla", 3);

  Columna(tabla("HF915DEMINH"), "mto_deduc_9").size = 9;

  // The sent copy's correlative is the third key column, though its column follows formulario.
  {
    TableDef& desuso = tabla("HF915DESUSO");
    std::erase(desuso.primaryKey, "correl");
    desuso.primaryKey.insert(desuso.primaryKey.begin() + 2, "correl");
  }
}


// The row's key within its declaration: the stored table's key after the declaration's columns.
std::vector<std::string> ClaveFila(const TableDef& almacenada) {
  std::vector<std::string> clave;
  for (const std::string& c : almacenada.primaryKey)
    if (!SameName(c, "TIP_DOC_D") && !SameName(c, "DOC_ID_D") && !SameName(c, "PERIODO") &&
        !SameName(c, "FORMULARIO"))
      clave.push_back(c);
  return clave;
}

struct Catalogo {
  std::vector<TablaCreada> creadas;
  std::vector<TableDef> previas;
  std::vector<Familia> familias;
  std::vector<Familia> familiasPrevias;
};

bool SinTrabajo(std::string_view almacenada) {
  // Their windows write the stored table directly.
  return almacenada == "F909NODOMIC" || almacenada == "F909MOV_IME" || almacenada == "F909MOVDA_IME";
}

Catalogo Construye() {
  Catalogo c;
  std::vector<TableDef> tablas{TmpActa(), EfControlNs()};
  for (auto grupo : {AlmacenadasAnexos(), AlmacenadasRegistros(), AlmacenadasMineria()}) {
    for (auto& [almacenada, guardado] : grupo) {
      if (almacenada.name == "F917BALCUEN") {  // reference data, no copies
        tablas.push_back(std::move(almacenada));
        continue;
      }
      Familia familia{almacenada.name.substr(4), almacenada.name, "", "H" + almacenada.name};
      familia.guardado = guardado.cuando;
      familia.columnasCodigo = guardado.columnasCodigo;
      familia.anexo = guardado.anexo;
      familia.codigoDeTrabajo = guardado.codigoDeTrabajo;
      familia.ordenTrabajo = guardado.orden;
      if (!SinTrabajo(almacenada.name)) {
        familia.trabajo = "TMP" + almacenada.name;
        tablas.push_back(Trabajo(almacenada));
      }
      tablas.push_back(Historia(almacenada, almacenada.name == "F909NODOMIC" ? "Correl" : "correl"));
      tablas.push_back(std::move(almacenada));
      c.familias.push_back(std::move(familia));
    }
  }
  AplicaExcepciones(tablas);

  for (const Paso& paso : kOrden) {
    const auto it = std::ranges::find(tablas, std::string_view(paso.tabla), &TableDef::name);
    if (it == tablas.end()) throw std::logic_error(std::string("no definition for ") + paso.tabla);
    c.creadas.push_back({*it, paso.prueba});
  }
  // A family the order does not name is created after the others: its stored, working and
  // history tables, each when the stored one is missing.
  for (const Familia& f : c.familias) {
    for (const std::string& nombre : {f.almacenada, f.trabajo, f.historia}) {
      if (nombre.empty() || std::ranges::find(c.creadas, nombre, [](const TablaCreada& t) { return t.def.name; }) !=
                                c.creadas.end())
        continue;
      c.creadas.push_back({*std::ranges::find(tablas, nombre, &TableDef::name), f.almacenada});
    }
  }
  for (TableDef& t : SoloTrabajo()) {
    const std::string nombre = t.name;
    tablas.push_back(t);
    c.creadas.push_back({std::move(t), nombre, true});
  }
  if (c.creadas.size() != tablas.size()) throw std::logic_error("a table has no place in the creation order");
  for (TablaCreada& t : c.creadas)
    if (t.def.name == "TMPACTA" || std::ranges::find(c.familias, t.def.name, &Familia::trabajo) != c.familias.end())
      t.trabajo = true;

  // Families in the order their stored tables are created.
  auto lugar = [&c](const Familia& f) {
    return std::ranges::find(c.creadas, f.almacenada, [](const TablaCreada& t) { return t.def.name; }) -
           c.creadas.begin();
  };
  std::ranges::stable_sort(c.familias, {}, lugar);
  for (Familia& f : c.familias) {
    f.claveFila = ClaveFila(*std::ranges::find(tablas, f.almacenada, &TableDef::name));
  }

  c.previas = Previas();
  c.familiasPrevias = {{"CAB", "CAB", "", "HCAB"}, {"DET", "DET", "", "HDET"}, {"ACTA", "ACTA", "TMPACTA", "HACTA"}};
  for (Familia& f : c.familiasPrevias)
    f.claveFila = ClaveFila(*std::ranges::find(c.previas, f.almacenada, &TableDef::name));
  return c;
}

const Catalogo& ElCatalogo() {
  static const Catalogo catalogo = Construye();
  return catalogo;
}

}  // namespace

const std::vector<TablaCreada>& TablasCreadas() { return ElCatalogo().creadas; }

const std::vector<jet::TableDef>& TablasPrevias() { return ElCatalogo().previas; }

const std::vector<Familia>& Familias() { return ElCatalogo().familias; }

const std::vector<Familia>& FamiliasPrevias() { return ElCatalogo().familiasPrevias; }

const Familia* BuscaFamilia(std::string_view nombre) {
  for (const auto* lista : {&Familias(), &FamiliasPrevias()})
    for (const Familia& f : *lista)
      for (const std::string* n : {&f.raiz, &f.almacenada, &f.trabajo, &f.historia})
        if (!n->empty() && SameName(*n, nombre)) return &f;
  return nullptr;
}

const Familia* BuscaSoloTrabajo(std::string_view nombre) {
  static const std::vector<Familia> kSolas = [] {
    std::vector<Familia> solas;
    for (const TableDef& t : SoloTrabajo()) {
      Familia f;
      f.raiz = f.trabajo = t.name;
      solas.push_back(std::move(f));
    }
    return solas;
  }();
  for (const Familia& f : kSolas)
    if (SameName(f.raiz, nombre)) return &f;
  return nullptr;
}

const jet::TableDef* BuscaTabla(std::string_view nombre) {
  for (const auto& t : TablasCreadas())
    if (SameName(t.def.name, nombre)) return &t.def;
  for (const auto& t : TablasPrevias())
    if (SameName(t.name, nombre)) return &t;
  return nullptr;
}

const jet::TableDef& DefTabla(std::string_view nombre) {
  const TableDef* def = BuscaTabla(nombre);
  if (!def) throw std::invalid_argument("no table " + std::string(nombre) + " in the catalogue");
  return *def;
}

std::vector<std::string> Columnas(std::string_view tabla) {
  const TableDef& def = DefTabla(tabla);
  std::vector<std::string> nombres;
  nombres.reserve(def.fields.size());
  for (const auto& f : def.fields) nombres.push_back(f.name);
  return nombres;
}

}  // namespace esquema
