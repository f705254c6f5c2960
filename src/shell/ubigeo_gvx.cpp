/*
 * Fills three dependent lists from code tables that are read once and then held in memory. A
 * choice flows downwards: each Click handler refills the list below it from the rows whose code
 * starts with the chosen code. Changes of criteria flow through Refiltra, which saves the choice,
 * rebuilds the departments and lets Elige choose again from the top. Elige fills no list itself,
 * so it relies on SetListIndex raising Click between its steps.
 */
#include "ubigeo_gvx.h"

#include <algorithm>
#include <cctype>

#include "basic_controls.h"
#include "combo_box.h"
#include "recordset.h"
#include "shared_state.h"
#include "tabla_codigos.h"
#include "twips.h"
#include "vb.h"

namespace {

constexpr std::size_t kDigitosDepartamento = 2;
constexpr std::size_t kDigitosProvincia = 4;
constexpr std::size_t kDigitosDistrito = 6;
constexpr std::size_t kLargoMascara = 10;
constexpr const char* kAplica = "A";

// Where a code table keeps its names and masks (0: the table has no masks).
struct Tabla {
  const char* numero;
  std::size_t digitos;
  std::size_t largoNombre;
  std::size_t inicioAmazonia;
  // Start positions count from 1, as Mid does, so 0 is free to mean that there is no mask.
  std::size_t inicioFrontera;
};
constexpr Tabla kDepartamentos{"030", kDigitosDepartamento, 25, 0, 0};
constexpr Tabla kProvincias{"031", kDigitosProvincia, 25, 27, 38};
constexpr Tabla kDistritos{"001", kDigitosDistrito, 30, 60, 71};

// The exact length makes prefix comparison between levels valid, and the digits let the fill
// methods pass the code to std::stol.
bool EsCodigo(const std::string& codigo, std::size_t digitos) {
  return codigo.size() == digitos &&
         std::all_of(codigo.begin(), codigo.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Only the common length is compared, so an empty zone text or mask meets nothing. Example:
// "0100000000" meets "0110000000" at the second position.
bool Coincide(std::string_view zona, std::string_view mascara) {
  const std::size_t n = std::min(zona.size(), mascara.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (zona[i] == '1' && mascara[i] == '1') return true;
  }
  return false;
}

bool EmpiezaCon(std::string_view codigo, std::string_view prefijo) { return codigo.substr(0, prefijo.size()) == prefijo; }

// The code of an item from its ItemData, with its leading zeros.
std::string CodigoDe(const ui::ComboBox& combo, int indice, std::size_t digitos) {
  // ItemData holds a number, which drops leading zeros: district "010101" is stored as 10101 and
  // padded back to six digits here. Without them the prefix tests would fail.
  std::string codigo = std::to_string(combo.ItemData(indice));
  if (codigo.size() < digitos) codigo.insert(0, digitos - codigo.size(), '0');
  return codigo;
}

std::string CodigoElegido(const ui::ComboBox& combo, std::size_t digitos) {
  return combo.ListIndex() < 0 ? std::string() : CodigoDe(combo, combo.ListIndex(), digitos);
}

void EligeItem(ui::ComboBox& combo, std::string_view codigo, std::size_t digitos) {
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (CodigoDe(combo, i, digitos) == codigo) {
      combo.SetListIndex(i);
      return;
    }
  }
  // An empty or shorter code matches no item, since every item's code is padded to `digitos`, and
  // so ends here with nothing chosen.
  combo.SetListIndex(-1);
}

QRect Rectangulo(int left, int top, int width, int height) {
  return {ui::TwipsToPixelsX(left), ui::TwipsToPixelsY(top), ui::TwipsToPixelsX(width), ui::TwipsToPixelsY(height)};
}

std::vector<UbigeoGVX::Lugar> Lee(const Tabla& tabla) {
  if (!goBaseDatos) throw jet::Error::Of(91);
  std::vector<UbigeoGVX::Lugar> lugares;
  for (const esquema::FilaCodigo& fila : esquema::TablaCodigos(*goBaseDatos, tabla.numero).Filas()) {
    std::string codigo = vb::Trim(fila.argumento);
    if (!EsCodigo(codigo, tabla.digitos)) continue;
    const std::string& funcion = fila.funcion;
    // The code is moved only after EsCodigo has accepted it; `funcion` still refers to the row, so
    // the masks can be cut from it below.
    UbigeoGVX::Lugar lugar{std::move(codigo), vb::Trim(vb::Mid(funcion, 1, tabla.largoNombre)), {}, {}};
    if (tabla.inicioAmazonia > 0) {
      lugar.amazonia = vb::Mid(funcion, tabla.inicioAmazonia, kLargoMascara);
      lugar.frontera = vb::Mid(funcion, tabla.inicioFrontera, kLargoMascara);
    }
    lugares.push_back(std::move(lugar));
  }
  return lugares;
}

}  // namespace

UbigeoGVX::UbigeoGVX(QWidget* parent)
    : QWidget(parent),
      lblDepartamento(new ui::Label(this)),
      cboDepartamento(new ui::ComboBox(this)),
      lblProvincia(new ui::Label(this)),
      cboProvincia(new ui::ComboBox(this)),
      lblDistrito(new ui::Label(this)),
      cboDistrito(new ui::ComboBox(this)) {
  setObjectName("UbigeoGVX");
  const struct {
    ui::Label* etiqueta;
    ui::ComboBox* combo;
    const char* nombre;
    int top;
  } filas[] = {{lblDepartamento, cboDepartamento, "Departamento", 600},
               {lblProvincia, cboProvincia, "Provincia", 1320},
               {lblDistrito, cboDistrito, "Distrito", 2040}};
  for (const auto& f : filas) {
    f.etiqueta->setObjectName(QString("lbl") + f.nombre);
    f.etiqueta->SetCaption(f.nombre);
    f.etiqueta->setGeometry(Rectangulo(240, f.top + 60, 1215, 255));
    f.combo->setObjectName(QString("cbo") + f.nombre);
    f.combo->setGeometry(Rectangulo(1560, f.top, 2835, 315));
  }

  // The tables must be loaded before the first fill, which reads all three when a criterion
  // applies. If a read throws, the QWidget base, already built, deletes the child controls.
  departamentos_ = Lee(kDepartamentos);
  provincias_ = Lee(kProvincias);
  distritos_ = Lee(kDistritos);

  cboDepartamento->Click = [this] { LlenaProvincias(); };
  cboProvincia->Click = [this] { LlenaDistritos(); };
  LlenaDepartamentos();
}

// Each of the four setters refilters at once, and a choice dropped by one call is not restored by
// the next. Applying "A" while its zone text is still empty makes this criterion match nothing, so
// set the zone text first to keep a choice.
void UbigeoGVX::SetSelAmazonia(std::string_view valor) {
  sel_amazonia_ = valor;
  Refiltra();
}

void UbigeoGVX::SetSelFrontera(std::string_view valor) {
  sel_frontera_ = valor;
  Refiltra();
}

void UbigeoGVX::SetRegionAmazonia(std::string_view zona) {
  region_amazonia_ = zona;
  Refiltra();
}

void UbigeoGVX::SetZonaFrontera(std::string_view zona) {
  zona_frontera_ = zona;
  Refiltra();
}

std::string UbigeoGVX::CodigoUbigeo() const { return CodigoElegido(*cboDistrito, kDigitosDistrito); }

void UbigeoGVX::SetCodigoUbigeo(std::string_view codigo) { Elige(vb::Trim(codigo)); }

// The comparison is exact: a lowercase "a" leaves the criterion out.
bool UbigeoGVX::Filtra() const { return sel_amazonia_ == kAplica || sel_frontera_ == kAplica; }

bool UbigeoGVX::Ofrecido(const Lugar& lugar) const {
  if (!Filtra()) return true;
  return (sel_amazonia_ == kAplica && Coincide(region_amazonia_, lugar.amazonia)) ||
         (sel_frontera_ == kAplica && Coincide(zona_frontera_, lugar.frontera));
}

bool UbigeoGVX::ProvinciaOfrecida(const Lugar& provincia) const {
  // The scan of districts keeps a matching district reachable when its province's own mask does
  // not match: 010101 brings in province 0101.
  return Ofrecido(provincia) || std::any_of(distritos_.begin(), distritos_.end(), [&](const Lugar& d) {
           return EmpiezaCon(d.codigo, provincia.codigo) && Ofrecido(d);
         });
}

bool UbigeoGVX::DepartamentoOfrecido(const Lugar& departamento) const {
  // Departments carry no masks, so under a criterion they depend wholly on their provinces.
  // Without one, even a department that has no province rows is listed.
  return !Filtra() || std::any_of(provincias_.begin(), provincias_.end(), [&](const Lugar& p) {
    return EmpiezaCon(p.codigo, departamento.codigo) && ProvinciaOfrecida(p);
  });
}

void UbigeoGVX::LlenaDepartamentos() {
  cboDepartamento->Clear();
  cboProvincia->Clear();
  cboDistrito->Clear();
  for (const Lugar& d : departamentos_) {
    if (!DepartamentoOfrecido(d)) continue;
    cboDepartamento->AddItem(d.nombre);
    cboDepartamento->SetItemData(cboDepartamento->NewIndex(), std::stol(d.codigo));
  }
}

void UbigeoGVX::LlenaProvincias() {
  // Both lower lists are emptied before the early return, so no rows of an earlier department
  // remain when none is chosen.
  cboProvincia->Clear();
  cboDistrito->Clear();
  const std::string departamento = CodigoElegido(*cboDepartamento, kDigitosDepartamento);
  if (departamento.empty()) return;
  for (const Lugar& p : provincias_) {
    if (!EmpiezaCon(p.codigo, departamento) || !ProvinciaOfrecida(p)) continue;
    cboProvincia->AddItem(p.nombre);
    cboProvincia->SetItemData(cboProvincia->NewIndex(), std::stol(p.codigo));
  }
}

void UbigeoGVX::LlenaDistritos() {
  cboDistrito->Clear();
  const std::string provincia = CodigoElegido(*cboProvincia, kDigitosProvincia);
  if (provincia.empty()) return;
  for (const Lugar& d : distritos_) {
    // This tests the district's own masks. A province listed for its own mask may therefore show
    // no districts.
    if (!EmpiezaCon(d.codigo, provincia) || !Ofrecido(d)) continue;
    cboDistrito->AddItem(d.nombre);
    cboDistrito->SetItemData(cboDistrito->NewIndex(), std::stol(d.codigo));
  }
}

void UbigeoGVX::Refiltra() {
  // The choice must be read before LlenaDepartamentos clears the lists. The deepest level chosen
  // wins, and its code contains those above it: with only province 0101 chosen, `elegido` is
  // "0101".
  std::string elegido = CodigoUbigeo();
  if (elegido.empty()) elegido = CodigoElegido(*cboProvincia, kDigitosProvincia);
  if (elegido.empty()) elegido = CodigoElegido(*cboDepartamento, kDigitosDepartamento);
  LlenaDepartamentos();
  Elige(elegido);
}

void UbigeoGVX::Elige(std::string_view codigo) {
  // Works down by prefixes: "010101" chooses 01, then 0101, then 010101. If that district is no
  // longer offered, the department and province stay chosen.
  EligeItem(*cboDepartamento, codigo.substr(0, kDigitosDepartamento), kDigitosDepartamento);
  if (cboDepartamento->ListIndex() < 0) {
    cboProvincia->Clear();
    cboDistrito->Clear();
    return;
  }
  // A department code such as "01" stops here, with its provinces listed and none chosen.
  if (codigo.size() < kDigitosProvincia) return;
  EligeItem(*cboProvincia, codigo.substr(0, kDigitosProvincia), kDigitosProvincia);
  if (cboProvincia->ListIndex() < 0) {
    cboDistrito->Clear();
    return;
  }
  // A four-digit code equals no district, so the province stays chosen and the district is left
  // empty.
  EligeItem(*cboDistrito, codigo, kDigitosDistrito);
}
