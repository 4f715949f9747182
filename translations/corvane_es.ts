<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Corvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>opción desconocida &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Usage: corvane [OPTION]... [FILE]...
Print photos (JPEG and Windows bitmap files) with a step-by-step wizard.
The FILEs are added to the photo list at start, in the order given.

  -h, --help     show this help and exit
  -v, --version  show the version and exit
  --             end of options: the names after it are files, even if they
                 begin with a dash
</source>
        <translation>Uso: corvane [OPCIÓN]... [ARCHIVO]...
Imprime fotos (archivos JPEG y mapas de bits de Windows) con un asistente
paso a paso. Los ARCHIVOS se añaden a la lista de fotos al inicio, en el
orden dado.

  -h, --help     muestra esta ayuda y sale
  -v, --version  muestra la versión y sale
  --             fin de las opciones: los nombres que siguen son archivos,
                 aunque empiecen por un guion
</translation>
    </message>
    <message>
        <source>Try &apos;corvane --help&apos; for more information.</source>
        <translation>Pruebe &apos;corvane --help&apos; para más información.</translation>
    </message>
    <message>
        <source>Corvane team</source>
        <translation>Equipo de Corvane</translation>
    </message>
    <message>
        <source>Contributors</source>
        <translation>Colaboradores</translation>
    </message>
    <message>
        <source>%1 %2, %3 x %4 pixels</source>
        <translation>%1 %2, %3 x %4 píxeles</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 píxeles</translation>
    </message>
    <message>
        <source>%1 pixels per inch</source>
        <translation>%1 píxeles por pulgada</translation>
    </message>
    <message>
        <source>%1 inches = about %2 cms</source>
        <translation>%1 pulgadas = unos %2 cm</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Índice de lista fuera de los límites (%1)</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>No se puede abrir el archivo &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Is %1, not a file</source>
        <translation>Es %1, no un archivo</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>una canalización con nombre</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un dispositivo</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>un archivo especial</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>La imagen de mapa de bits no es válida</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>Error de JPEG n.º %1</translation>
    </message>
    <message>
        <source>The JPEG file has too many scans (more than %1)</source>
        <translation>El archivo JPEG tiene demasiados barridos (más de %1)</translation>
    </message>
    <message>
        <source>Not enough memory for a bitmap of %1 x %2 pixels</source>
        <translation>No hay memoria suficiente para un mapa de bits de %1 x %2 píxeles</translation>
    </message>
    <message>
        <source>Invalid pixel format: %1 bits per pixel</source>
        <translation>Formato de píxel no válido: %1 bits por píxel</translation>
    </message>
    <message>
        <source>Invalid ImageList Index</source>
        <translation>Índice de lista de imágenes no válido</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>No hay ninguna impresora predeterminada seleccionada</translation>
    </message>
    <message>
        <source>Operation not supported on selected printer</source>
        <translation>Operación no admitida en la impresora seleccionada</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>La impresora seleccionada no es válida</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Impresión en curso</translation>
    </message>
    <message>
        <source>Printer index out of range</source>
        <translation>Índice de impresora fuera de rango</translation>
    </message>
    <message>
        <source>Cannot create the spool file of the job: %1</source>
        <translation>No se puede crear el archivo de cola del trabajo: %1</translation>
    </message>
    <message>
        <source>Cannot write the spool file of the job: %1</source>
        <translation>No se puede escribir el archivo de cola del trabajo: %1</translation>
    </message>
    <message>
        <source>the file was left incomplete</source>
        <translation>el archivo quedó incompleto</translation>
    </message>
    <message>
        <source>To &amp;Start Page</source>
        <translation>&amp;Primera página</translation>
    </message>
    <message>
        <source>To &amp;Last Page</source>
        <translation>Ú&amp;ltima página</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Atrás</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Siguiente &gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Finalizar</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The full stop the error report ends a message with.</extracomment>
        <translation>.</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>Propiedades de la impresora</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papel</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>&amp;Tamaño:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Izquierdo:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Superior:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Derecho:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Inferior:</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientación</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Vertical</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>&amp;Horizontal</translation>
    </message>
    <message>
        <source>Printer options</source>
        <translation>Opciones de la impresora</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>P&amp;roperties...</source>
        <translation>&amp;Propiedades...</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <source>&amp;Copies:</source>
        <translation>&amp;Copias:</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Configurar impresión</translation>
    </message>
    <message>
        <source>Resolve Conflicts</source>
        <translation>Resolver conflictos</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Tamaño personalizado</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Ancho:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>A&amp;lto:</translation>
    </message>
    <message>
        <source>In conflict with other settings</source>
        <translation>En conflicto con otros ajustes</translation>
    </message>
    <message>
        <source>The printer cannot use these settings together: %1.</source>
        <translation>La impresora no puede usar estos ajustes juntos: %1.</translation>
    </message>
    <message>
        <source>&amp;Unit:</source>
        <translation>&amp;Unidad:</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>Archivo %1</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>File &amp;name:</source>
        <translation>&amp;Nombre de archivo:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Archivos de tipo:</translation>
    </message>
</context>
<context>
    <name>corvane::TFDAbout</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Credits :</source>
        <translation>Créditos:</translation>
    </message>
    <message>
        <source>Contacts :</source>
        <translation>Contactos:</translation>
    </message>
    <message>
        <source>Write an e-mail to the makers</source>
        <translation>Escribir un correo electrónico a los creadores</translation>
    </message>
    <message>
        <source>Open the makers&apos; web site</source>
        <translation>Abrir el sitio web de los creadores</translation>
    </message>
    <message>
        <source>If you liked this Freeware, please make a small donation to the author...</source>
        <translation>Si le ha gustado este programa gratuito, haga un pequeño donativo al autor...</translation>
    </message>
    <message>
        <source>Open the donation page</source>
        <translation>Abrir la página de donativos</translation>
    </message>
</context>
<context>
    <name>corvane::TFMain</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Do you want to quit ?</source>
        <translation>¿Desea salir?</translation>
    </message>
    <message>
        <source>Photo to print,</source>
        <translation>Foto para imprimir,</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> píxeles</translation>
    </message>
    <message>
        <source>Welcome to Corvane 2.0</source>
        <translation>Bienvenido a Corvane 2.0</translation>
    </message>
    <message>
        <source>You will now be able to master your photo prints.</source>
        <translation>Ahora podrá controlar la impresión de sus fotos.</translation>
    </message>
    <message>
        <source>Please click on the &quot;next&quot; button...</source>
        <translation>Haga clic en el botón &quot;Siguiente&quot;...</translation>
    </message>
    <message>
        <source>Please open image(s)</source>
        <translation>Abra una o varias imágenes</translation>
    </message>
    <message>
        <source>Please open one or more images to print...</source>
        <translation>Abra una o varias imágenes para imprimir...</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Añadir...</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Quitar seleccionadas</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Progress of adding photos</source>
        <translation>Progreso al añadir fotos</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Photos to print</source>
        <translation>Fotos para imprimir</translation>
    </message>
    <message>
        <source>Each photo&apos;s file name, size in pixels and options</source>
        <translation>Nombre de archivo, tamaño en píxeles y opciones de cada foto</translation>
    </message>
    <message>
        <source>Photo preview, no photo selected</source>
        <translation>Vista previa de la foto, ninguna foto seleccionada</translation>
    </message>
    <message>
        <source>Duplicate this photo...</source>
        <translation>Duplicar esta foto...</translation>
    </message>
    <message>
        <source>Duplicate a photo</source>
        <translation>Duplicar una foto</translation>
    </message>
    <message>
        <source>Here you can duplicate a photo</source>
        <translation>Aquí puede duplicar una foto</translation>
    </message>
    <message>
        <source>Number of photos (X)</source>
        <translation>Número de fotos (X)</translation>
    </message>
    <message>
        <source>Number of photos (Y)</source>
        <translation>Número de fotos (Y)</translation>
    </message>
    <message>
        <source>Margin between photos (X)</source>
        <translation>Margen entre fotos (X)</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>píxeles</translation>
    </message>
    <message>
        <source>Margin between photos (Y)</source>
        <translation>Margen entre fotos (Y)</translation>
    </message>
    <message>
        <source>in pixels</source>
        <translation>en píxeles</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Tile sheet preview, empty</source>
        <translation>Vista previa de la hoja de copias, vacía</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Print Type</source>
        <translation>Tipo de impresión</translation>
    </message>
    <message>
        <source>Please select how you want your image to be print</source>
        <translation>Seleccione cómo desea imprimir la imagen</translation>
    </message>
    <message>
        <source>Picture :</source>
        <translation>Imagen:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Print Type :</source>
        <translation>Tipo de impresión:</translation>
    </message>
    <message>
        <source>Maximum size (center)</source>
        <translation>Tamaño máx. (centrado)</translation>
    </message>
    <message>
        <source>Full page stretching</source>
        <translation>Estirar a la página</translation>
    </message>
    <message>
        <source>Custom dimensions</source>
        <translation>Tamaño a medida</translation>
    </message>
    <message>
        <source>Will print the photo with the maximum size on the page without stretching it. It is the most used option.</source>
        <translation>Imprimirá la foto con el tamaño máximo en la página sin estirarla. Es la opción más usada.</translation>
    </message>
    <message>
        <source>Will print the photo stretched over all the page. Be careful to the Portrait\Landscape property...</source>
        <translation>Imprimirá la foto estirada sobre toda la página. Tenga cuidado con la propiedad Vertical\Horizontal...</translation>
    </message>
    <message>
        <source>Will let you choose the EXACT dimensions of the photo. It is the best choice if you know perfectly the size of your image.</source>
        <translation>Le permitirá elegir las dimensiones EXACTAS de la foto. Es la mejor opción si conoce bien el tamaño de su imagen.</translation>
    </message>
    <message>
        <source>Print Options</source>
        <translation>Opciones de impresión</translation>
    </message>
    <message>
        <source>Please select your final print options.</source>
        <translation>Seleccione las opciones de impresión finales.</translation>
    </message>
    <message>
        <source>Printer Options </source>
        <translation>Opciones de impresora </translation>
    </message>
    <message>
        <source>Paper informations </source>
        <translation>Información del papel </translation>
    </message>
    <message>
        <source>Image Informations</source>
        <translation>Datos de la imagen</translation>
    </message>
    <message>
        <source>Printer name :</source>
        <translation>Nombre de impresora:</translation>
    </message>
    <message>
        <source>Printer name</source>
        <translation>Nombre de impresora</translation>
    </message>
    <message>
        <source>Page orientation :</source>
        <translation>Orientación:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Other :</source>
        <translation>Otros:</translation>
    </message>
    <message>
        <source>Center the image</source>
        <translation>Centrar imagen</translation>
    </message>
    <message>
        <source>Custom Dimension</source>
        <translation>Tamaño a medida</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>pulg.</translation>
    </message>
    <message>
        <source>cms</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Height :</source>
        <translation>Alto:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Width unit</source>
        <translation>Unidad del ancho</translation>
    </message>
    <message>
        <source>Height unit</source>
        <translation>Unidad del alto</translation>
    </message>
    <message>
        <source>Note : you can also set these options in the printer settings dialog...</source>
        <translation>Nota: también puede definir estas opciones en el cuadro de diálogo de configuración de la impresora...</translation>
    </message>
    <message>
        <source>Page Dimensions :</source>
        <translation>Tamaño de página:</translation>
    </message>
    <message>
        <source>Heigth :</source>
        <translation>Alto:</translation>
    </message>
    <message>
        <source>Printer Settings...</source>
        <translation>Configurar...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
    <message>
        <source>Photo to print, none yet</source>
        <translation>Foto para imprimir, ninguna todavía</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Acerca de...</translation>
    </message>
    <message>
        <source>Donate...</source>
        <translation>Donar...</translation>
    </message>
    <message>
        <source>Bitmaps and JPEGs</source>
        <translation>Mapas de bits y JPEG</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>Illustration of %1</source>
        <translation>Ilustración de %1</translation>
    </message>
    <message>
        <source>Preview of</source>
        <translation>Vista previa de</translation>
    </message>
    <message>
        <source>Un-duplicate</source>
        <translation>Quitar duplicado</translation>
    </message>
    <message>
        <source>Photo to duplicate,</source>
        <translation>Foto para duplicar,</translation>
    </message>
    <message>
        <source>Tile sheet of</source>
        <translation>Hoja de copias de</translation>
    </message>
    <message>
        <source>%1 x %2 copies, %3 and %4 pixels apart</source>
        <translation>%1 x %2 copias, separadas %3 y %4 píxeles</translation>
    </message>
    <message>
        <source>Duplicated</source>
        <translation>Duplicada</translation>
    </message>
    <message>
        <source>Do you want to print the image with theses settings ?</source>
        <translation>¿Desea imprimir la imagen con esta configuración?</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>custom size, beside its field</comment>
        <translation>Ancho:</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>paper panel, above its values</comment>
        <translation>Ancho:</translation>
    </message>
    <message>
        <source>Adding photos: %1 of %2</source>
        <extracomment>The progress window of adding photos: how many of the chosen photos are added so far.</extracomment>
        <translation>Añadiendo fotos: %1 de %2</translation>
    </message>
</context>
</TS>
