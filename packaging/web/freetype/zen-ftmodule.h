/* The FreeType modules the page's game links: TrueType outlines (Liberation Sans), with their
 * hinting or the auto-hinter, drawn in shades of grey. The other drivers and renderers are left
 * out, so that the link leaves their code out. */
FT_USE_MODULE(FT_Module_Class, autofit_module_class)
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, psnames_module_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
/* EOF */
