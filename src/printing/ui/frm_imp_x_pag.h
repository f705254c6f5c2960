// frmImpxPag: the page-range dialog. It tells the page total, advises ranges of at most ten
// pages and, on "&Preliminar", checks the range typed, takes it as its result and opens the
// viewer on that range of the report file its Tag names; it stays open for another range.
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>

#include "basic_controls.h"
#include "mod_objetos.h"
#include "rango_paginas.h"
#include "text_box.h"

class QPlainTextEdit;

namespace printing {

class FrmImpxPag final : public QDialog, public ModObjetos::Ventana {
 public:
  explicit FrmImpxPag(QWidget* parent = nullptr);

  // Members: Caption, Tag (the report file) and txtTotPaginas (the page total).
  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override;
  ModObjetos::Miembro Lee(std::string_view nombre) const override;
  void MuestraModal() override { exec(); }

  void cmdAccion_Click(int indice);
  // The range the last "&Preliminar" took; nullopt before one passed the checks.
  const std::optional<Rango>& RangoElegido() const { return rango_; }

  QPlainTextEdit* Text1;
  ui::TextBox* txtTotPaginas;  // read-only: the total comes from the report
  ui::Frame* marco;
  ui::Label* Label2;
  ui::TextBox* txtPagDesde;
  ui::Label* Label1;
  ui::TextBox* txtPagHasta;
  std::array<ui::CommandButton*, 2> cmdAccion;  // "&Preliminar", "&Cancelar"

 private:
  std::string tag_;
  std::optional<Rango> rango_;
  ModObjetos::MiembrosPublicos miembros_;
};

}  // namespace printing
