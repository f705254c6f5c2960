// The location picker: three drop-down lists, department, province and district, filled from
// the code tables of PARAM (030 departments by their two-digit code, 031 provinces by their
// four-digit code, 001 districts by their six-digit location code) and narrowed to the
// locations of a zone. The chosen location is the district's six-digit code.
//
// Zone masks. Every province (Funcion positions 27-36 and 38-47) and every district (60-69 and
// 71-80) carries two masks of ten characters "1" or "0": the first tells the Amazonia zones
// the location lies in, the second its frontier zones, one position per zone. A zone text
// handed to the picker has the same form ("1000000000" asks for zone 1, "0100000000" for
// zone 2); a mask meets a zone text when some position holds "1" in both.
//
// Criteria. SelAmazonia decides whether the first mask counts, against RegionAmazonia, and
// SelFrontera whether the second counts, against ZonaFrontera: "A" applies the criterion, any
// other value ("T", all, at design) leaves it out. With no criterion applied every location of
// the tables is offered; otherwise a location is offered when it meets at least one applied
// criterion. A province is also offered when one of its districts is, and a department is
// offered when one of its provinces is. Rows whose code is not made of digits of the table's
// length are no locations and are never listed.
//
// Lists. Each list shows the names (department positions 1-25, province 1-25, district 1-30 of
// Funcion, trimmed) in the order of their codes; ItemData is the code's number. Choosing a
// department fills the provinces of that department only and empties the districts; choosing
// a province fills the districts of that province only. Changing a criterion or a zone text
// fills the lists again and keeps as much of the choice as is still offered.
//
// The code tables are read from goBaseDatos once, when the picker is built; a database error
// (91 without an open database) reaches the caller.
#pragma once

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class ComboBox;
class Label;
}  // namespace ui

class UbigeoGVX : public QWidget {
 public:
  explicit UbigeoGVX(QWidget* parent = nullptr);

  const std::string& SelAmazonia() const { return sel_amazonia_; }
  void SetSelAmazonia(std::string_view valor);
  const std::string& SelFrontera() const { return sel_frontera_; }
  void SetSelFrontera(std::string_view valor);
  const std::string& RegionAmazonia() const { return region_amazonia_; }
  void SetRegionAmazonia(std::string_view zona);
  const std::string& ZonaFrontera() const { return zona_frontera_; }
  void SetZonaFrontera(std::string_view zona);

  // The six-digit code of the chosen district; "" while no district is chosen.
  std::string CodigoUbigeo() const;
  // Chooses the department, province and district of the code (blanks around it ignored), as
  // far as they are offered: a code whose district is not offered leaves no district chosen,
  // and one whose department is not offered (or "") leaves nothing chosen.
  void SetCodigoUbigeo(std::string_view codigo);

  ui::Label* lblDepartamento;
  ui::ComboBox* cboDepartamento;
  ui::Label* lblProvincia;
  ui::ComboBox* cboProvincia;
  ui::Label* lblDistrito;
  ui::ComboBox* cboDistrito;

  // A row of a location table.
  struct Lugar {
    std::string codigo;
    std::string nombre;
    std::string amazonia;  // first zone mask ("" for departments)
    std::string frontera;  // second zone mask ("" for departments)
  };

 private:

  bool Filtra() const;  // whether some criterion is applied
  bool Ofrecido(const Lugar& lugar) const;
  bool ProvinciaOfrecida(const Lugar& provincia) const;
  bool DepartamentoOfrecido(const Lugar& departamento) const;
  void LlenaDepartamentos();
  void LlenaProvincias();
  void LlenaDistritos();
  // Fills the lists again and chooses `codigo` (a district code, or the code of a province or
  // a department) as far as it is offered.
  void Refiltra();
  void Elige(std::string_view codigo);

  std::vector<Lugar> departamentos_;
  std::vector<Lugar> provincias_;
  std::vector<Lugar> distritos_;
  std::string sel_amazonia_ = "T";
  std::string sel_frontera_ = "T";
  std::string region_amazonia_;
  std::string zona_frontera_;
};
